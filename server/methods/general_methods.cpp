// Company-wide parameters (PARAMGERAL, PARAMFISCAL, GERPARAMGERAL) and the site-sale fields of
// the banks (BANCO). The single-row records and the banks are only edited.

#include "rules/general/param_geral_rules.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/names_of_codes.h"

namespace vnd::server {

namespace {

// The name of the delivery seller beside its code.
constexpr NameOfCode kParamGeralNames[] = {
    {"NMRAZSOCVEN", "VENDEDOR", "NMRAZSOCVEN", "X.CDVENDEDOR = P.CDVENDEDORDLV"},
};

}  // namespace

// Registers a load and a save for each of four tables under kParGeralModule. PARAMGERAL and
// PARAMFISCAL are saved with rule sets that share generalRuleMessages, while GERPARAMGERAL and
// BANCO are saved without rules.
void addGeneralMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule,
                  loadMethod("getPARAMGERAL", "PARAMGERAL",
                             "SELECT P.*" + nameSubqueries(kParamGeralNames) +
                                 " FROM PARAMGERAL P ORDER BY P.CDPARGERAL",
                             {}));
    catalogue.add(kParGeralModule, saveMethod("setPARAMGERAL", "PARAMGERAL",
                                              RowRules{[](db::Connection&) {
                                                           return rules::paramGeralRules();
                                                       },
                                                       &rules::generalRuleMessages()}));
    catalogue.add(kParGeralModule,
                  loadMethod("getPARAMFISCAL", "PARAMFISCAL",
                             "SELECT * FROM PARAMFISCAL ORDER BY CDPARFISCAL", {}));
    // PARAMFISCAL has its own rule set but shares its messages with PARAMGERAL.
    catalogue.add(kParGeralModule, saveMethod("setPARAMFISCAL", "PARAMFISCAL",
                                              RowRules{[](db::Connection&) {
                                                           return rules::paramFiscalRules();
                                                       },
                                                       &rules::generalRuleMessages()}));
    catalogue.add(kParGeralModule,
                  loadMethod("getGERPARAMGERAL", "GERPARAMGERAL",
                             "SELECT * FROM GERPARAMGERAL ORDER BY CDPARGERAL", {}));
    // GERPARAMGERAL is saved with no row rules.
    catalogue.add(kParGeralModule, saveMethod("setGERPARAMGERAL", "GERPARAMGERAL"));
    catalogue.add(kParGeralModule,
                  loadMethod("getBANCO", "BANCO", "SELECT * FROM BANCO ORDER BY CDBANCO", {}));
    catalogue.add(kParGeralModule, saveMethod("setBANCO", "BANCO"));
}

}  // namespace vnd::server
