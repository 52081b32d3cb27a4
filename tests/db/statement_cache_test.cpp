// Statements a connection keeps for reuse: handed out again ready to run, never to two users
// at once, bounded, and on PostgreSQL prepared on the server once; a connection the server
// ended tells so.

#include "db/statement_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db/database.h"
#include "test_databases.h"

namespace vnd::db {
namespace {

class StatementCacheTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        db().execute(
            "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY, NMFILIAL VARCHAR(40));"
            "INSERT INTO FILIAL VALUES ('0001', 'Centro');"
            "INSERT INTO FILIAL VALUES ('0002', 'Norte');");
    }

    // pg_prepared_statements is a PostgreSQL view of the statements prepared in the current
    // session, so this count has meaning only on that engine.
    std::int64_t preparedOnServer() {
        auto count = db().prepare("SELECT COUNT(*) FROM pg_prepared_statements");
        EXPECT_TRUE(count->step());
        return std::get<std::int64_t>(count->column(0));
    }
};

// The first statement is dropped while half read and with V bound. The same text, lent again,
// starts at the first row again, and V reads as null.
TEST_P(StatementCacheTest, AStatementComesBackFromStartWithNoParameterBound) {
    const std::string sql = "SELECT CDFILIAL, :V FROM FILIAL ORDER BY CDFILIAL";
    {
        auto halfRead = db().prepare(sql);
        halfRead->bind("V", std::string("antigo"));
        ASSERT_TRUE(halfRead->step());
    }
    auto again = db().prepare(sql);
    ASSERT_TRUE(again->step());
    EXPECT_EQ(again->column(0), Value{std::string("0001")});
    EXPECT_EQ(again->column(1), Value{});
}

// While the outer statement is still stepping, asking for the same text gives a separate
// statement, so rebinding DE for the inner loop leaves the outer loop's rows intact. Each of the
// outer rows 0001 and 0002 pairs with the single inner row 0002.
TEST_P(StatementCacheTest, TheSameTextInUseTwiceGetsTwoStatements) {
    const std::string sql = "SELECT CDFILIAL FROM FILIAL WHERE CDFILIAL >= :DE ORDER BY CDFILIAL";
    auto outer = db().prepare(sql);
    outer->bind("DE", std::string("0001"));
    std::vector<std::string> pairs;
    while (outer->step()) {
        auto inner = db().prepare(sql);
        inner->bind("DE", std::string("0002"));
        while (inner->step()) {
            pairs.push_back(std::get<std::string>(outer->column(0)) + "-" +
                            std::get<std::string>(inner->column(0)));
        }
    }
    EXPECT_EQ(pairs, (std::vector<std::string>{"0001-0002", "0002-0002"}));
}

// The cache holds two texts and calls the factory only on a miss. Trace: 1 miss, 2 miss, 1 hit, 3
// miss that evicts 2 as least recently used, 1 hit, 2 miss that evicts 3. So SELECT 2 is prepared
// twice and the others once.
TEST_P(StatementCacheTest, KeepsTheMostRecentlyUsedTextsUpToItsSize) {
    std::map<std::string, int> prepared;
    StatementCache cache(2);
    const auto use = [&](const std::string& sql) {
        auto statement = cache.lend(sql, [&](std::string_view text) {
            ++prepared[std::string(text)];
            return db().prepare(text);
        });
        EXPECT_TRUE(statement->step());
    };
    for (const char* sql : {"SELECT 1", "SELECT 2", "SELECT 1", "SELECT 3", "SELECT 1", "SELECT 2"})
        use(sql);
    EXPECT_EQ(prepared,
              (std::map<std::string, int>{{"SELECT 1", 1}, {"SELECT 2", 2}, {"SELECT 3", 1}}));
}

// Three uses of one text add a single statement prepared on the server. Twice
// kStatementsPerConnection distinct texts then overflow the cache, yet the server's count stays
// within the cache size plus one, so texts that fall out of the cache do not stay prepared there.
TEST_P(StatementCacheTest, PostgresPreparesATextOnceAndDropsWhatFallsOutOfTheCache) {
    if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "only PostgreSQL prepares on a server";
    const std::int64_t before = preparedOnServer();
    for (int i = 0; i < 3; ++i) {
        auto query = db().prepare("SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL = :C");
        query->bind("C", std::string("0002"));
        ASSERT_TRUE(query->step());
        EXPECT_EQ(query->column(0), Value{std::string("Norte")});
    }
    EXPECT_EQ(preparedOnServer(), before + 1);

    for (std::size_t i = 0; i < 2 * kStatementsPerConnection; ++i) {
        db().prepare("SELECT " + std::to_string(i))->step();
    }
    EXPECT_LE(preparedOnServer(), std::int64_t(kStatementsPerConnection) + 1);
}

// On PostgreSQL a second connection ends this one's backend, waiting up to 5000 ms. The CASE turns
// the true result into 1, so the check compares an integer. After that, lost() reports true.
TEST_P(StatementCacheTest, AConnectionEndedByTheServerIsLost) {
    EXPECT_FALSE(db().lost());
    if (GetParam() != Engine::PostgreSQL) return;
    db().prepare("SELECT COUNT(*) FROM FILIAL")->step();
    auto pid = db().prepare("SELECT pg_backend_pid()");
    ASSERT_TRUE(pid->step());
    auto admin = database().connect();
    auto end = admin->prepare("SELECT CASE WHEN pg_terminate_backend(:P, 5000) THEN 1 END");
    end->bind("P", pid->column(0));
    ASSERT_TRUE(end->step());
    ASSERT_EQ(end->column(0), Value{std::int64_t{1}});
    EXPECT_TRUE(db().lost());
}

// Another connection adds a column to a table a kept statement reads with `*`. PostgreSQL
// refuses the kept statement once, as SchemaChanged, inside a transaction too; the connection
// stays usable and the same text, asked for again, is prepared anew with the new column.
// SQLite prepares it again by itself.
TEST_P(StatementCacheTest, AStatementOutdatedByASchemaChangeIsPreparedAgainAtItsNextUse) {
    const std::string sql = "SELECT * FROM FILIAL ORDER BY CDFILIAL";
    // The first use leaves the statement kept in the cache with FILIAL's two columns.
    db().prepare(sql)->step();
    database().connect()->execute("ALTER TABLE FILIAL ADD COLUMN NOVA VARCHAR(4)");
    if (GetParam() == Engine::PostgreSQL) {
        Transaction transaction(db());
        EXPECT_THROW(db().prepare(sql)->step(), SchemaChanged);
    }
    EXPECT_FALSE(db().lost());
    // Two runs show that the statement prepared anew returns the third column NOVA, both on first
    // use and after it is lent again from the cache.
    for (int run = 0; run < 2; ++run) {
        auto query = db().prepare(sql);
        ASSERT_TRUE(query->step()) << run;
        ASSERT_EQ(query->columnCount(), 3) << run;
        EXPECT_EQ(query->columnName(2), "NOVA");
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, StatementCacheTest, ::testing::ValuesIn(testing::allEngines()),
                         testing::engineName);

}  // namespace
}  // namespace vnd::db
