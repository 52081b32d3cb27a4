// The demo company grows in steps: a step appended later reaches every demo database once,
// also one filled before the demo was kept in steps, and never a database with branches of its
// own. On every engine.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "server/dictionary/schema_catalog.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

// Gives each engine a migrated database with no demo rows, so each test decides how the first fill
// happens.
class DemoSteps : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
    }

    // The demo as shipped, and a step a later area appends to it.
    static std::vector<DemoStep> grownSteps() {
        // The shipped steps with one more appended at the end, which inserts operator
        // 000000000500, so a second fill has exactly one step left to run.
        std::vector<DemoStep> steps = demoSteps();
        steps.push_back({"operador de teste", [](db::Connection& connection) {
                             connection.execute(
                                 "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) "
                                 "VALUES ('000000000500', 'OPERADOR DE TESTE')");
                         }});
        return steps;
    }

    // The count comes back as text, so tests compare it with strings such as "0".
    std::string count(const std::string& sql) {
        auto query = db().prepare(sql);
        query->step();
        return std::to_string(std::get<std::int64_t>(query->column(0)));
    }
    std::string addedOperators() {
        return count("SELECT COUNT(*) FROM OPERADOR WHERE CDOPERADOR = '000000000500'");
    }
};

TEST_P(DemoSteps, ANewDemoDatabaseTakesEveryStepAndALaterOneOnce) {
    // fillDemoData returns how many steps it ran, so a fresh database runs every shipped step and
    // the appended operator is not there yet.
    EXPECT_EQ(fillDemoData(db()), std::optional<int>(int(demoSteps().size())));
    const std::string clients = count("SELECT COUNT(*) FROM CLIENTE");
    EXPECT_EQ(addedOperators(), "0");

    // The grown list runs only its new step, 1, and a repeat runs none, 0; the unchanged client
    // count shows earlier steps were not run again.
    EXPECT_EQ(fillDemoData(db(), grownSteps()), std::optional<int>(1));
    EXPECT_EQ(fillDemoData(db(), grownSteps()), std::optional<int>(0));
    EXPECT_EQ(addedOperators(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTE"), clients);
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEMO_VERSION"), std::to_string(grownSteps().size()));
}

TEST_P(DemoSteps, ADemoDatabaseFilledBeforeTheStepsGetsOnlyTheNewOnes) {
    // What --demo did before the demo was kept in steps: the first step's rows, no record.
    {
        // The first step runs inside its own committed transaction and leaves no DEMO_VERSION
        // record, as an older fill would have.
        db::Transaction transaction(db());
        demoSteps().front().fill(db());
        transaction.commit();
    }
    const std::string clients = count("SELECT COUNT(*) FROM CLIENTE");
    const std::string registers = count("SELECT COUNT(*) FROM CAIXA");

    // Every step but the first runs: the first is counted as already done, so its clients,
    // registers and five branches are not inserted twice.
    EXPECT_EQ(fillDemoData(db(), grownSteps()), std::optional<int>(int(grownSteps().size()) - 1));
    EXPECT_EQ(fillDemoData(db(), grownSteps()), std::optional<int>(0));
    EXPECT_EQ(addedOperators(), "1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CLIENTE"), clients);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CAIXA"), registers);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FILIAL"), "5");
}

TEST_P(DemoSteps, ADatabaseWithBranchesOfItsOwnNeverGetsDemoRows) {
    // what labels the case in the trace; branches is the VALUES list inserted into FILIAL.
    struct Case {
        const char* what;
        const char* branches;
    };
    const Case cases[] = {
        {"its own company", "('0001', 'COMERCIAL SOUZA')"},
        {"the demo's codes with other names",
         "('0001', 'MATRIZ'), ('0002', 'LOJA CENTRO'), ('0003', 'LOJA SHOPPING IBIRAPUERA'), "
         "('0004', 'RESTAURANTE INDUSTRIAL ABC'), ('0005', 'FRANQUIA SOROCABA')"},
        {"the demo's branches and one more",
         "('0001', 'MATRIZ'), ('0002', 'LOJA CENTRO'), ('0003', 'LOJA SHOPPING IBIRAPUERA'), "
         "('0004', 'RESTAURANTE INDUSTRIAL ABC'), ('0005', 'FRANQUIA CAMPINAS'), "
         "('0006', 'LOJA NOVA')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty FILIAL, so the branches of one case never leak into the
        // next.
        db().execute("DELETE FROM FILIAL");
        db().execute(std::string("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ") + c.branches);
        const std::string branches = count("SELECT COUNT(*) FROM FILIAL");
        // An empty optional means the fill refused, and it must leave no operator, the same
        // branches and no DEMO_VERSION table.
        EXPECT_EQ(fillDemoData(db(), grownSteps()), std::nullopt);
        EXPECT_EQ(addedOperators(), "0");
        EXPECT_EQ(count("SELECT COUNT(*) FROM FILIAL"), branches);
        EXPECT_FALSE(tableExists(db(), "DEMO_VERSION"));
    }
}

// Runs every test once per engine, each named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, DemoSteps, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
