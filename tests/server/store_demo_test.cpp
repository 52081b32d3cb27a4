// The demo stores and tickets as the store area's save would judge them whole: every row keeps
// the rules (no failure, nothing a rule would rewrite) and every code names a row, so that a
// store of the demo saves whatever field the user changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo_rows_support.h"
#include "rules/store/loja_rules.h"
#include "server/dictionary/demo_data.h"
#include "server/dictionary/migrations.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

class NoTicketTaken : public rules::StoreTickets {
public:
    bool registered(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

class DemoStores : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        migrate(db());
        ASSERT_TRUE(fillDemoData(db()));
    }

    std::size_t judge(const char* table, const rules::RuleList& list) {
        return testing::expectRowsKeepTheRules(db(), table, std::string("SELECT * FROM ") + table,
                                               list);
    }
};

TEST_P(DemoStores, EveryStoreAndTicketKeepsTheRulesAndNamesRowsThatExist) {
    EXPECT_GE(judge("LOJA", rules::lojaRules()), 10u);
    EXPECT_EQ(
        judge("COMANDAVENDALO", rules::comandaVendaloRules(std::make_shared<NoTicketTaken>())),
        50u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoStores, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
