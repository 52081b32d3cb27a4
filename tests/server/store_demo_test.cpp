// The demo stores and tickets as the store area's save would judge them whole: every row keeps
// the rules (no failure, nothing a rule would rewrite) and every code names a row, so that a
// store of the demo saves whatever field the user changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo_rows_support.h"
#include "rules/store/loja_rules.h"

namespace vnd::server {
namespace {

class NoTicketTaken : public rules::StoreTickets {
public:
    bool registered(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

using DemoStores = testing::DemoRowsTest;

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
