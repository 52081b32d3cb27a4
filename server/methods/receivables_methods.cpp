// The receivables area: the settings of the payment types, company-wide (TIPORECE) and per
// branch (TIPORECEFIL), and their installment administration fees (TAXAADMPARC,
// TAXAADMPARCFIL).

#include <string>

#include "rules/receivables/tiporece_rules.h"
#include "server/methods/installment_fee_methods.h"
#include "server/methods/method_builders.h"
#include "server/methods/method_subjects.h"
#include "server/methods/names_of_codes.h"
#include "server/methods/stored_payment_types.h"

namespace vnd::server {

namespace {

// What "Geral" shows beside the codes of a payment type (P): the account, the write-off,
// receivable and adjustment types, the client (with its registration number and person type)
// and the form of payment.
constexpr NameOfCode kTipoReceNames[] = {
    {"DSCONTCORR", "CONTCORR", "DSCONTCORR", "X.CDREDUCONT = P.CDREDUCONT"},
    {"NMTPBAIXAREC", "TIPOBAIXAREC", "NMTPBAIXAREC", "X.CDTPBAIXAREC = P.CDTPBAIXAREC"},
    {"DSTPCTRECEB", "TIPOCTRECEBER", "DSTPCTRECEB", "X.CDTPCTRECEB = P.CDTPCTRECEB"},
    {"DSAJUCTREC", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDAJTXADMREC"},
    {"NRINSJURCLIE", "CLIENTE", "NRINSJURCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"NMRAZSOCCLIE", "CLIENTE", "NMRAZSOCCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"IDTPIJURCLIE", "CLIENTE", "IDTPIJURCLIE", "X.CDCLIENTE = P.CDCLIENTE"},
    {"NMFORMPGTO", "FORMPGTO", "NMFORMPGTO", "X.CDFORMPGTO = P.CDFORMPGTO"},
    {"DSAJUCTRECACR", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJUSANGRACR"},
    {"DSAJUCTRECRED", "TIPOAJRECEBER", "DSAJUCTREC", "X.CDAJUCTREC = P.CDTPAJUSANGRRED"},
};

// What "Filial" shows beside the codes of a branch's payment type, with the payment type's
// name and kind.
constexpr NameOfCode kTipoReceFilNames[] = {
    {"NMTIPORECE", "TIPORECE", "NMTIPORECE", "X.CDTIPORECE = P.CDTIPORECE"},
    {"IDTIPORECE", "TIPORECE", "IDTIPORECE", "X.CDTIPORECE = P.CDTIPORECE"},
    {"NMFORMPGTO", "FORMPGTO", "NMFORMPGTO", "X.CDFORMPGTO = P.CDFORMPGTO"},
    {"DSCONTCORR", "CONTCORR", "DSCONTCORR", "X.CDREDUCONT = P.CDREDUCONT"},
    {"NMTPBAIXAREC", "TIPOBAIXAREC", "NMTPBAIXAREC", "X.CDTPBAIXAREC = P.CDTPBAIXAREC"},
};

std::string tipoReceSql() {
    return "SELECT P.*" + nameSubqueries(kTipoReceNames) + " FROM TIPORECE P ORDER BY P.CDTIPORECE";
}

// One payment type of the branch, or all of them with the mark "T".
std::string tipoReceFilSql() {
    return "SELECT P.*" + nameSubqueries(kTipoReceFilNames) +
           " FROM TIPORECEFIL P WHERE P.CDFILIAL = :CDFILIAL"
           " AND (P.CDTIPORECE = :CDTIPORECE OR :TODOS = 'T') ORDER BY P.CDTIPORECE";
}

}  // namespace

void addReceivablesMethods(MethodCatalogue& catalogue) {
    catalogue.add(kParGeralModule, loadMethod("getTIPORECE", "TIPORECE", tipoReceSql(), {}));
    catalogue.add(kParGeralModule,
                  saveMethod("setTIPORECE", "TIPORECE",
                             RowRules{[](db::Connection&) { return rules::tipoReceRules(); },
                                      &rules::receivablesRuleMessages()}));
    catalogue.add(kParGeralModule, loadMethod("getTIPORECEFIL", "TIPORECEFIL", tipoReceFilSql(),
                                              {"CDFILIAL", "CDTIPORECE", "TODOS"}));
    catalogue.add(kParGeralModule,
                  saveMethod("setTIPORECEFIL", "TIPORECEFIL",
                             RowRules{[](db::Connection& connection) {
                                          return rules::tipoReceFilRules(
                                              std::make_shared<StoredPaymentTypes>(connection));
                                      },
                                      &rules::receivablesRuleMessages()}));
    catalogue.add(kParGeralModule,
                  loadMethod("GetTaxaAdmParc", "TAXAADMPARC",
                             "SELECT * FROM TAXAADMPARC WHERE CDTIPORECE = :CDTIPORECE "
                             "ORDER BY NUMPARCTAXA",
                             {"CDTIPORECE"}));
    catalogue.add(kParGeralModule,
                  loadMethod("GetTaxaAdmParcFil", "TAXAADMPARCFIL",
                             "SELECT * FROM TAXAADMPARCFIL WHERE CDFILIAL = :CDFILIAL "
                             "AND CDTIPORECE = :CDTIPORECE ORDER BY NUMPARCTAXA",
                             {"CDFILIAL", "CDTIPORECE"}));
    catalogue.add(kParGeralModule, setInstallmentFee(false));
    catalogue.add(kParGeralModule, setInstallmentFee(true));
}

}  // namespace vnd::server
