// The demo payment types, branch payment types and installment fees as the receivables saves
// would judge them whole: every row keeps the rules (no failure, nothing a rule would rewrite)
// and every code names a row, so that a row of the demo saves whatever field the user changes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "demo_rows_support.h"
#include "rules/receivables/installment_fee_rules.h"
#include "rules/receivables/tiporece_rules.h"

namespace vnd::server {
namespace {

// Judged as a new row, a stored row must not count itself as taken.
class NoPaymentTypeTaken : public rules::BranchPaymentTypes {
public:
    bool registered(const std::string&, const std::string&) override { return false; }
};

using DemoReceivables = testing::DemoRowsTest;

TEST_P(DemoReceivables, EveryRowKeepsTheRulesAndNamesRowsThatExist) {
    EXPECT_EQ(judge("TIPORECE", rules::tipoReceRules()), 8u);
    EXPECT_EQ(judge("TIPORECEFIL", rules::tipoReceFilRules(std::make_shared<NoPaymentTypeTaken>())),
              9u);
    EXPECT_EQ(judge("TAXAADMPARC", rules::installmentFeeRules()), 15u);
    EXPECT_EQ(judge("TAXAADMPARCFIL", rules::installmentFeeRules()), 8u);
}

INSTANTIATE_TEST_SUITE_P(Engines, DemoReceivables, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
