/*
 * Tests, on each engine that is available, how a db::Connection and its statements behave:
 * parameters bound by name without regard to letter case, values and nulls that come back with
 * their types, views of one row's columns, change counts, transactions that undo on an exception
 * or a failed statement, the instr function, constraint violations sorted by kind, and DbError for
 * bad SQL or URLs. Each test starts from a fresh FILIAL table made in SetUp, and the fixture's
 * helpers insert, list and count rows through prepared statements.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/database.h"
#include "test_databases.h"

namespace vnd::db {
namespace {

class ConnectionTest : public testing::EngineTest {
protected:
    // EngineTest::SetUp skips when PostgreSQL is not configured and then makes no database, so
    // returning on IsSkipped keeps db() from reading an empty optional.
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        db().execute(
            "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY, NMFILIAL VARCHAR(40), "
            "NRLOJAS BIGINT, VRMETA DOUBLE PRECISION, VRTAXA NUMERIC(15,2))");
    }

    // Only the code and the name are written, so the other columns stay null. The name is a Value
    // so that a test can pass a null. An INSERT yields no row, so its step returns false.
    void insertBranch(const std::string& code, const Value& name) {
        auto insert = db().prepare("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES (:C, :N)");
        insert->bind("C", code);
        insert->bind("N", name);
        EXPECT_FALSE(insert->step());
    }

    // Both parameters are bound under fixed names, so `sql` must contain :CDFILIAL and :TCDFILIAL,
    // because binding a name the statement lacks throws DbError. Column 0 of each row is read as
    // text.
    std::vector<std::string> branchCodes(const std::string& sql, const std::string& code,
                                         const std::string& all) {
        auto query = db().prepare(sql);
        query->bind("CDFILIAL", code);
        query->bind("TCDFILIAL", all);
        std::vector<std::string> codes;
        while (query->step()) codes.push_back(std::get<std::string>(query->column(0)));
        return codes;
    }

    // COUNT(*) always yields exactly one row, and it is read back as an int64.
    std::int64_t countBranches() {
        auto count = db().prepare("SELECT COUNT(*) FROM FILIAL");
        EXPECT_TRUE(count->step());
        return std::get<std::int64_t>(count->column(0));
    }
};

// With the flag 'T' the OR is true for every row whatever the code; without it only an equal code
// matches. So ("", "T") lists all three, ("0002", "") gives {"0002"}, and ("9999", "") gives
// nothing.
TEST_P(ConnectionTest, LookupWithTheAllFlagListsEveryRowAndWithoutItOnlyTheCode) {
    for (const char* code : {"0001", "0002", "0003"}) insertBranch(code, std::string("Filial"));
    const std::string sql =
        "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE ((CDFILIAL = :CDFILIAL) OR "
        "(:TCDFILIAL = 'T')) ORDER BY CDFILIAL";
    EXPECT_EQ(branchCodes(sql, "", "T"), (std::vector<std::string>{"0001", "0002", "0003"}));
    EXPECT_EQ(branchCodes(sql, "0002", ""), std::vector<std::string>{"0002"});
    EXPECT_TRUE(branchCodes(sql, "9999", "").empty());
}

// :Sufixo and :sufixo are one parameter, and so are :COD and :cod, so binding each name once fills
// both places. The ' :X ' inside quotes stays literal text, which gives "Matriz: centro :X fim".
TEST_P(ConnectionTest, RepeatedNamesBindOnceIgnoringCaseAndQuotedColonsStayText) {
    insertBranch("0001", std::string("Matriz: centro"));
    auto query = db().prepare(
        "SELECT NMFILIAL || ' :X ' || :Sufixo, :sufixo FROM FILIAL "
        "WHERE CDFILIAL = :COD AND (CDFILIAL = :cod)");
    query->bind("cod", std::string("0001"));
    query->bind("SUFIXO", std::string("fim"));
    ASSERT_TRUE(query->step());
    EXPECT_EQ(query->column(0), Value(std::string("Matriz: centro :X fim")));
    EXPECT_EQ(query->column(1), Value(std::string("fim")));
    EXPECT_FALSE(query->step());
    EXPECT_THROW(query->bind("NAOEXISTE", std::string("x")), DbError);
}

// Row "0001" holds the largest int64, a double, a NUMERIC(15,2) value and accented UTF-8 text. The
// select then finds it only if every stored value compares equal to the same value bound again, so
// none may lose precision or bytes on the way.
TEST_P(ConnectionTest, ValuesRoundTripWithTheirTypes) {
    const std::string accents = "Ação São João — çãõéíú ÁÊÔ";
    auto insert = db().prepare(
        "INSERT INTO FILIAL (CDFILIAL, NMFILIAL, NRLOJAS, VRMETA, VRTAXA) "
        "VALUES (:CDFILIAL, :NMFILIAL, :NRLOJAS, :VRMETA, :VRTAXA)");
    insert->bind("CDFILIAL", std::string("0001"));
    insert->bind("NMFILIAL", accents);
    insert->bind("NRLOJAS", std::numeric_limits<std::int64_t>::max());
    insert->bind("VRMETA", 0.1);
    insert->bind("VRTAXA", 12.34);
    insert->step();
    // The same prepared insert is bound again and stepped for a second row, so a statement can be
    // run again after a step with new bindings.
    insert->bind("CDFILIAL", std::string("0002"));
    // An empty Value binds SQL NULL, which the nulls query below reads back for all four columns.
    for (const char* name : {"NMFILIAL", "NRLOJAS", "VRMETA", "VRTAXA"})
        insert->bind(name, Value{});
    insert->step();

    // The WHERE clause compares stored values with bound ones, as the save's check does.
    auto select = db().prepare(
        "SELECT CDFILIAL, NMFILIAL, NRLOJAS, VRMETA, VRTAXA FROM FILIAL WHERE NMFILIAL = :N "
        "AND NRLOJAS = :L AND VRMETA = :M AND VRTAXA = :T");
    select->bind("N", accents);
    select->bind("L", std::numeric_limits<std::int64_t>::max());
    select->bind("M", 0.1);
    select->bind("T", 12.34);
    // Column names are known before the first step, in the letter case the schema writes.
    ASSERT_EQ(select->columnCount(), 5);
    EXPECT_EQ(select->columnName(1), "NMFILIAL");
    ASSERT_TRUE(select->step());
    EXPECT_EQ(select->column(1), Value(accents));
    EXPECT_EQ(select->column(2), Value(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(select->column(3), Value(0.1));
    EXPECT_EQ(select->column(4), Value(12.34));

    auto nulls = db().prepare(
        "SELECT NMFILIAL, NRLOJAS, VRMETA, VRTAXA FROM FILIAL WHERE CDFILIAL = '0002'");
    ASSERT_TRUE(nulls->step());
    for (int column = 0; column < 4; ++column) EXPECT_TRUE(isNull(nulls->column(column)));
}

// SELECT * returns the columns in declaration order. Timestamps are read back as text in ISO form,
// with the T separator and a fractional second kept as written.
TEST_P(ConnectionTest, ColumnViewsOfARowHoldTogetherAndTimestampsComeInIsoForm) {
    db().execute(
        "CREATE TABLE TURNO (CDTURNO VARCHAR(4), DTABERT TIMESTAMP, DTFECHA TIMESTAMP, "
        "NRCAIXAS BIGINT, VRFUNDO DOUBLE PRECISION)");
    db().execute(
        "INSERT INTO TURNO VALUES ('0001', '2026-12-12T08:00:00', '2026-12-12T16:58:30.5', 3, "
        "150.75)");
    db().execute("INSERT INTO TURNO VALUES ('0002', '2025-01-02T03:04:05', NULL, NULL, NULL)");
    auto query = db().prepare("SELECT * FROM TURNO ORDER BY CDTURNO");
    const std::vector<std::vector<ValueView>> expected = {
        {std::string_view("0001"), std::string_view("2026-12-12T08:00:00"),
         std::string_view("2026-12-12T16:58:30.5"), std::int64_t{3}, 150.75},
        {std::string_view("0002"), std::string_view("2025-01-02T03:04:05"), ValueView{},
         ValueView{}, ValueView{}},
    };
    for (const std::vector<ValueView>& row : expected) {
        ASSERT_TRUE(query->step());
        // Every view of the row is taken before any is looked at: one must not overwrite another.
        std::vector<ValueView> views;
        for (int column = 0; column < query->columnCount(); ++column)
            views.push_back(query->columnView(column));
        EXPECT_EQ(views, row);
        // column() gives an owning Value equal to toValue of the view. It is checked on DTFECHA,
        // which is null in the second row.
        EXPECT_EQ(query->column(2), toValue(row[2]));
    }
    EXPECT_FALSE(query->step());
}

// changes() counts only the latest step. Excluding "0002" touches 2 of the 3 rows. Excluding the
// absent "0000" then touches all 3, giving 3 and not a running total of 5.
TEST_P(ConnectionTest, ChangesCountsTheRowsOfTheLastStep) {
    for (const char* code : {"0001", "0002", "0003"}) insertBranch(code, std::string("A"));
    auto update = db().prepare("UPDATE FILIAL SET NMFILIAL = :N WHERE CDFILIAL <> :C");
    update->bind("N", std::string("B"));
    update->bind("C", std::string("0002"));
    EXPECT_FALSE(update->step());
    EXPECT_EQ(update->changes(), 2);
    update->bind("C", std::string("0000"));
    update->step();
    EXPECT_EQ(update->changes(), 3);
}

// A committed transaction keeps its row. Leaving the scope by an exception before commit rolls the
// insert back. The duplicate key "0001" throws DbError before commit, so the "0003" insert is
// undone too. The count stays 1 after each failure.
TEST_P(ConnectionTest, TransactionCommitsWhenToldAndRollsBackOnException) {
    {
        Transaction transaction(db());
        insertBranch("0001", std::string("fica"));
        transaction.commit();
    }
    EXPECT_THROW(
        {
            Transaction transaction(db());
            insertBranch("0002", std::string("some"));
            throw std::runtime_error("falha no meio");
        },
        std::runtime_error);
    EXPECT_EQ(countBranches(), 1);
    // A failed statement inside a transaction leaves nothing behind either.
    EXPECT_THROW(
        {
            Transaction transaction(db());
            insertBranch("0003", std::string("some"));
            db().execute("INSERT INTO FILIAL (CDFILIAL) VALUES ('0001')");
            transaction.commit();
        },
        DbError);
    EXPECT_EQ(countBranches(), 1);
}

// instr counts characters from 1: "_002_" begins at the fifth character of "_001_002_", and 'ã' is
// the second character of "São" although it takes two bytes in UTF-8. A missing substring gives 0.
TEST_P(ConnectionTest, InstrGivesTheCharacterPositionOrZero) {
    auto query = db().prepare("SELECT instr('_001_002_', :K), instr(:L, 'ã'), instr('abc', 'x')");
    query->bind("K", std::string("_002_"));
    query->bind("L", std::string("São"));
    ASSERT_TRUE(query->step());
    EXPECT_EQ(query->column(0), Value(std::int64_t{5}));
    EXPECT_EQ(query->column(1), Value(std::int64_t{2}));
    EXPECT_EQ(query->column(2), Value(std::int64_t{0}));
}

// The row is inserted outside any Transaction and a second connection reads it at once, so a lone
// statement is committed by itself.
TEST_P(ConnectionTest, StatementsOfAnotherConnectionSeeCommittedRows) {
    auto other = database().connect();
    insertBranch("0001", std::string("A"));
    auto query = other->prepare("SELECT NMFILIAL FROM FILIAL WHERE CDFILIAL = :C");
    query->bind("C", std::string("0001"));
    ASSERT_TRUE(query->step());
    EXPECT_EQ(query->column(0), Value(std::string("A")));
}

// Each statement breaks one rule and must throw ConstraintViolation of the listed kind: a
// duplicate key, an unknown branch, deleting a branch a CAIXA row still refers to, a null code,
// and an empty code that breaks the CHECK. A statement that is accepted fails the test.
TEST_P(ConnectionTest, BrokenSchemaRulesTellTheirKind) {
    using Kind = ConstraintViolation::Kind;
    db().execute(
        "CREATE TABLE CAIXA (CDFILIAL VARCHAR(4) NOT NULL REFERENCES FILIAL (CDFILIAL), "
        "CDCAIXA VARCHAR(3) NOT NULL CHECK (CDCAIXA <> ''), PRIMARY KEY (CDFILIAL, CDCAIXA))");
    insertBranch("0001", std::string("Matriz"));
    db().execute("INSERT INTO CAIXA VALUES ('0001', '001')");
    const struct {
        const char* sql;
        Kind kind;
    } cases[] = {
        {"INSERT INTO CAIXA VALUES ('0001', '001')", Kind::Unique},
        {"INSERT INTO CAIXA VALUES ('0009', '001')", Kind::ForeignKey},
        {"DELETE FROM FILIAL WHERE CDFILIAL = '0001'", Kind::ForeignKey},
        {"INSERT INTO CAIXA VALUES ('0001', NULL)", Kind::NotNull},
        {"INSERT INTO CAIXA VALUES ('0001', '')", Kind::Check},
    };
    for (const auto& c : cases) {
        try {
            db().prepare(c.sql)->step();
            ADD_FAILURE() << c.sql << " was accepted";
        } catch (const ConstraintViolation& violation) {
            EXPECT_EQ(violation.kind(), c.kind) << c.sql;
        }
    }
}

// The connection is destroyed first and its statement afterwards; the test passes if both resets
// finish without crashing.
TEST_P(ConnectionTest, AStatementMayBeDestroyedAfterItsConnection) {
    std::unique_ptr<Connection> other = database().connect();
    std::unique_ptr<Statement> statement = other->prepare("SELECT COUNT(*) FROM FILIAL");
    ASSERT_TRUE(statement->step());
    other.reset();
    statement.reset();
}

// A syntax error on prepare, a missing table on execute, and a URL scheme open does not know all
// throw DbError.
TEST_P(ConnectionTest, BadSqlIsADbError) {
    EXPECT_THROW(db().prepare("SELEC 1"), DbError);
    EXPECT_THROW(db().execute("SELECT * FROM NAOEXISTE"), DbError);
    EXPECT_THROW(open("mysql://x"), DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionTest, ::testing::ValuesIn(testing::allEngines()),
                         testing::engineName);

}  // namespace
}  // namespace vnd::db
