/*
 * Checks numberNamedParameters, which rewrites each :NAME in SQL text into the given prefix
 * followed by a number. It returns the distinct names in upper case, in the order they first
 * appear, and looks up a name's number through position. Only colons that start a parameter
 * outside quotes, quoted identifiers and comments are rewritten.
 */
#include "db/named_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnd::db {
namespace {

// One input text, the text expected after numbering, and the names expected in number order.
struct Case {
    const char* sql;
    const char* numbered;
    std::vector<std::string> names;
};

TEST(NamedParameters, AreNumberedOutsideQuotesCommentsAndCasts) {
    // A name repeated in any letter case reuses its first number (:a, :A and :a all become $1). ::
    // casts stay, while the parameter just before one is still numbered. A colon followed by a
    // digit or by nothing is not a parameter. An unterminated quote leaves the rest of the text
    // unchanged.
    const Case cases[] = {
        {"SELECT * FROM FILIAL WHERE ((CDFILIAL = :CDFILIAL) OR (:TCDFILIAL = 'T'))",
         "SELECT * FROM FILIAL WHERE ((CDFILIAL = $1) OR ($2 = 'T'))",
         {"CDFILIAL", "TCDFILIAL"}},
        {"SELECT :a, :A, :b_2, :a", "SELECT $1, $1, $2, $1", {"A", "B_2"}},
        {"SELECT 'hora: 10:30', ':NAO' || :SIM", "SELECT 'hora: 10:30', ':NAO' || $1", {"SIM"}},
        {"SELECT 'it''s :X', \"col:Y\" FROM T WHERE A = :Z",
         "SELECT 'it''s :X', \"col:Y\" FROM T WHERE A = $1",
         {"Z"}},
        {"SELECT :V::integer, x::text", "SELECT $1::integer, x::text", {"V"}},
        {"SELECT 1 -- :A comentário\n, :B /* :C */",
         "SELECT 1 -- :A comentário\n, $1 /* :C */",
         {"B"}},
        {"SELECT a[1:2], :9, ':'", "SELECT a[1:2], :9, ':'", {}},
        {"SELECT 'sem fim :X", "SELECT 'sem fim :X", {}},
    };
    for (const Case& c : cases) {
        const NumberedSql out = numberNamedParameters(c.sql, '$');
        EXPECT_EQ(out.text, c.numbered) << c.sql;
        EXPECT_EQ(out.names, c.names) << c.sql;
    }
}

// The prefix is whatever character is passed, here '?'. position ignores letter case, numbers from
// 1, and gives 0 for a name the text does not use.
TEST(NamedParameters, PositionsIgnoreLetterCase) {
    const NumberedSql out = numberNamedParameters("SELECT :CdFilial, :TCDFILIAL", '?');
    EXPECT_EQ(out.text, "SELECT ?1, ?2");
    EXPECT_EQ(out.position("cdfilial"), 1);
    EXPECT_EQ(out.position("tCdFilial"), 2);
    EXPECT_EQ(out.position("CDCAIXA"), 0);
}

}  // namespace
}  // namespace vnd::db
