/*
 * Builds the store parameter rules. Each RowRule pairs a name, the fields it reads, the message
 * keys it may raise and a check. The check returns nothing or a RuleFailure naming the field and
 * key, and some checks also write the row: zeros for null percentages, cleared products, and an
 * "N" default. serviceCharged, serviceAsProduct and kept derive shared conditions from the option
 * flags, so several rules agree on when a product counts. lojaRuleMessages holds a text line for
 * each key the rules raise, built once in a function-local static.
 */
#include "rules/store/loja_rules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gateway/captions.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

// The service charge is taken unless the store says "N" (by waiter, "G", included).
bool serviceCharged(const RuleRow& row) { return text(row, "IDCOMISVENDA") != "N"; }
// The service charge goes on the coupon as a product.
bool serviceAsProduct(const RuleRow& row) { return text(row, "IDTRATTAXASERV") == "P"; }

// A product the post keeps: the code is given and its fee is checked.
std::string kept(const RuleRow& row, const char* product, bool checked) {
    // An unchecked box yields "", so the product counts as absent even if the row still holds a
    // code.
    return checked ? trimmed(text(row, product)) : std::string();
}

Outcome exchangeDays(RuleRow& row) {
    // Days are required only while the exchange-coupon flag holds "S".
    if (flagOn(row, "IDIMPCUPTROCA") && blank(row, "NRDIASCUPTROCA")) {
        return RuleFailure{"NRDIASCUPTROCA", "Prazo_inv", {}};
    }
    return std::nullopt;
}

Outcome servicePercentages(RuleRow& row) {
    // When the charge is "N" the percentages are left alone. For "S", "G" or any other value, null
    // percentages become the integer 0.
    if (!serviceCharged(row)) return std::nullopt;
    for (const char* field : {"VRCOMISVENDA", "VRCOMISVENDA2", "VRCOMISVENDA3"}) {
        zeroWhenNull(row, field);
    }
    return std::nullopt;
}

// The cover product is not one of the minimum-consumption products. Only the products the post
// keeps count: a product whose box is unchecked is cleared by the post, so moving a product
// from one fee to another is allowed.
Outcome coverDiffersFromConsumption(RuleRow& row) {
    const std::string cover = kept(row, "CDPRODCOUVER", flagOn(row, "IDCOUVERART"));
    // Without a kept cover there is nothing to compare.
    if (cover.empty()) return std::nullopt;
    const bool consumption = flagOn(row, "IDCONSUMAMIN");
    // Example: with both boxes checked, CDPRODCOUVER "123" and CDPRODCONSUM " 123" fail after
    // trimming. If the consumption box is unchecked, kept gives "" for both consumption products
    // and the check passes.
    if (cover == kept(row, "CDPRODCONSUM", consumption) ||
        cover == kept(row, "CDPRODCONSUF", consumption)) {
        return RuleFailure{"CDPRODCOUVER", "PROD_INV", {}};
    }
    return std::nullopt;
}

// The service-charge products (standard and excess) are none of the kept cover and
// consumption products, when the service charge goes on the coupon as a product.
Outcome serviceDiffersFromFees(RuleRow& row) {
    const bool cover = flagOn(row, "IDCOUVERART");
    const bool consumption = flagOn(row, "IDCONSUMAMIN");
    // Runs only when a fee box is checked, the service charge goes as a product ("P") and the
    // charge is not "N".
    if (!(cover || consumption) || !serviceAsProduct(row) || !serviceCharged(row)) {
        return std::nullopt;
    }
    const std::vector<std::string> fees = {kept(row, "CDPRODCOUVER", cover),
                                           kept(row, "CDPRODCONSUM", consumption),
                                           kept(row, "CDPRODCONSUF", consumption)};
    // The fees vector may hold "" for unchecked boxes. Requiring a non-empty product keeps an
    // empty service code from matching them.
    const auto amongFees = [&](const char* field) {
        const std::string product = trimmed(text(row, field));
        return !product.empty() && std::ranges::find(fees, product) != fees.end();
    };
    // The standard product is checked before the excess one, so a row where both clash reports
    // only the standard product.
    if (amongFees("CDPRODTAXASERV")) return RuleFailure{"CDPRODTAXASERV", "PROD_INV_TX", {}};
    if (amongFees("CDPRODTXEXCEDE")) return RuleFailure{"CDPRODTXEXCEDE", "PROD_INV_TX_EXC", {}};
    return std::nullopt;
}

// A fee's products are required while its box is checked and cleared while it is not.
RowRule feeProducts(std::string name, const char* box, std::vector<const char*> products) {
    // The box and product names are captured by value. With the box unchecked, each product is
    // stored as "", which writes null unless the field's text is already empty. With it checked,
    // the first blank product fails.
    RowRule rule{std::move(name), {box}, {"PRODDEVINF"}, [box, products](RuleRow& row) -> Outcome {
                     for (const char* product : products) {
                         if (!flagOn(row, box)) {
                             store(row, product, "");
                         } else if (blank(row, product)) {
                             return RuleFailure{product, "PRODDEVINF", {}};
                         }
                     }
                     return std::nullopt;
                 }};
    // The product fields are appended to reads after construction, because the initializer names
    // only the box.
    rule.reads.insert(rule.reads.end(), products.begin(), products.end());
    return rule;
}

Outcome serviceProductRequired(RuleRow& row) {
    // The product is required only for a service charge taken as a product; a charge of "N" needs
    // none.
    if (serviceAsProduct(row) && serviceCharged(row) && blank(row, "CDPRODTAXASERV")) {
        return RuleFailure{"CDPRODTAXASERV", "PRODDEVINF", {}};
    }
    return std::nullopt;
}

Outcome deliveryProductRequired(RuleRow& row) {
    // The delivery product is required only when the delivery fee is handled as "P".
    if (text(row, "IDTRATTAXAENTR") == "P" && blank(row, "CDPRODTAXAENTR")) {
        return RuleFailure{"CDPRODTAXAENTR", "PRODDEVINF", {}};
    }
    return std::nullopt;
}

// Unchecking the default waiter keeps the code: only a checked box requires it.
Outcome waiterRequired(RuleRow& row) {
    if (flagOn(row, "IDUTIVENDPAD") && blank(row, "CDVENDPADRAO")) {
        return RuleFailure{"CDVENDPADRAO", "GARDEVINF", {}};
    }
    return std::nullopt;
}

// Pairs an observation box with the group field it makes required.
struct AskedGroup {
    const char* box;
    const char* group;
};
constexpr AskedGroup kAskedGroups[] = {{"IDSOLOBSPED", "CDGRPOCORPED"},
                                       {"IDSOLOBSCAN", "CDGRPOCORCAN"},
                                       {"IDSOLOBSCANCUP", "CDGRPOCORCANCUP"},
                                       {"IDSOLOBSDESC", "CDGRPOCORDESC"}};

// Checks the pairs in table order and reports only the first checked box whose group is blank.
RowRule groupsRequired() {
    RowRule rule{"groups", {}, {"GRUPDEVINF"}, [](RuleRow& row) -> Outcome {
                     for (const AskedGroup& asked : kAskedGroups) {
                         if (flagOn(row, asked.box) && blank(row, asked.group)) {
                             return RuleFailure{asked.group, "GRUPDEVINF", {}};
                         }
                     }
                     return std::nullopt;
                 }};
    // The reads are built from the same table as the check, so both always cover the same fields.
    for (const AskedGroup& asked : kAskedGroups) {
        rule.reads.emplace_back(asked.box);
        rule.reads.emplace_back(asked.group);
    }
    return rule;
}

// The suggestive-sale message is given while it is asked for, and kept empty otherwise.
Outcome suggestiveMessage(RuleRow& row) {
    // A blank flag first becomes "N", so a null flag counts as not asked and clears the message.
    // Any other value, such as "S", requires a message.
    if (blank(row, "IDEXIBEMENSOP")) store(row, "IDEXIBEMENSOP", "N");
    if (text(row, "IDEXIBEMENSOP") == "N") {
        store(row, "DSMENSOPERLOJA", "");
    } else if (blank(row, "DSMENSOPERLOJA")) {
        return RuleFailure{"DSMENSOPERLOJA", "EXIBEMSG", {}};
    }
    return std::nullopt;
}

// Percentages, minutes, days and quantities are never negative.
constexpr const char* kCounts[] = {"VRCOMISVENDA",   "VRCOMISVENDA2",   "VRCOMISVENDA3",
                                   "NRMINSEMCONS",   "NRDIASCUPTROCA",  "VRMAXDESCONTO",
                                   "IDSINCQUANTDIA", "QTMAXPEDVENDALO", "QTMAXPERVNDPROD"};

// Because number() reads null and non-numeric text as 0, only a parsed negative fails. The column
// caption fills the "%s" of the NEGATIVO text.
RowRule nonNegative() {
    RowRule rule{"nonNegative", {}, {"NEGATIVO"}, [](RuleRow& row) -> Outcome {
                     for (const char* field : kCounts) {
                         if (number(row, field) < 0) {
                             return RuleFailure{field, "NEGATIVO", columnCaptionOr(field)};
                         }
                     }
                     return std::nullopt;
                 }};
    // The reads are exactly the kCounts fields the check walks.
    rule.reads.assign(std::begin(kCounts), std::end(kCounts));
    return rule;
}

Outcome maxDiscount(RuleRow& row) {
    // Null becomes 0 before the check. 99 passes, and 99.5 fails.
    zeroWhenNull(row, "VRMAXDESCONTO");
    if (number(row, "VRMAXDESCONTO") > 99) return RuleFailure{"VRMAXDESCONTO", "DESCMAX_INV", {}};
    return std::nullopt;
}

Outcome loggi(RuleRow& row) {
    if (!flagOn(row, "IDUTILLOGGI")) return std::nullopt;
    // Checked in order: link, e-mail, API key. The first blank one is reported with its own key.
    const std::pair<const char*, const char*> required[] = {{"CDURLWSLOGGI", "Link_N_Cad"},
                                                            {"DSEMAILLOGGI", "Email_N_Cad"},
                                                            {"CDAPIKEYLOGGI", "ApiKey_N_Cad"}};
    for (const auto& [field, key] : required) {
        if (blank(row, field)) return RuleFailure{field, key, {}};
    }
    return std::nullopt;
}

Outcome crmBonus(RuleRow& row) {
    if (!flagOn(row, "IDCRMBONUS")) return std::nullopt;
    // Whichever of the three fields is blank, the failure always names CDURLCRMBONUS with the
    // single CRM_N_Cad key.
    for (const char* field : {"CDURLCRMBONUS", "CDAUTHCRMBONUS", "CDCODECRMBONUS"}) {
        if (blank(row, field)) return RuleFailure{"CDURLCRMBONUS", "CRM_N_Cad", {}};
    }
    return std::nullopt;
}

Outcome excessDiffersFromStandard(RuleRow& row) {
    // Applies only to a service charge taken as a product with both products given. Unlike
    // serviceDiffersFromFees, it does not look at IDCOMISVENDA.
    if (!serviceAsProduct(row) || blank(row, "CDPRODTAXASERV") || blank(row, "CDPRODTXEXCEDE")) {
        return std::nullopt;
    }
    // The comparison is on trimmed text, so "12" and " 12 " count as the same product.
    if (trimmed(text(row, "CDPRODTAXASERV")) == trimmed(text(row, "CDPRODTXEXCEDE"))) {
        return RuleFailure{"CDPRODTXEXCEDE", "PROD_TAXA_DIF_EXCEDE", {}};
    }
    return std::nullopt;
}

// The values each option takes; an empty one is left to the column's default.
struct Listed {
    // The column whose text must be one of `values`.
    const char* field;
    std::vector<std::string> values;
};

const std::vector<Listed>& listedOptions() {
    // Built on the first call and reused afterwards. The explicit options come first, then each
    // flag is appended with the values "S" and "N".
    static const std::vector<Listed> list = [] {
        std::vector<Listed> options = {{"IDCOMISVENDA", {"N", "S", "G"}},
                                       {"IDTRATTAXASERV", {"P", "A"}},
                                       {"IDTRATTAXAENTR", {"P", "A"}},
                                       {"IDREUTILIZACMD", {"P", "N", "D"}},
                                       {"IDPOSOBSPED", {"A", "D"}},
                                       {"IDTIPCOBRA", {"C", "M"}},
                                       {"IDUTLSENHAOPER", {"N", "L", "C", "S", "T"}}};
        for (const char* flag :
             {"IDCOUVERART",        "IDCONSUMAMIN",     "IDUTIVENDPAD",    "IDUTILNMSEC",
              "IDSOLOBSPED",        "IDSOLOBSCAN",      "IDSOLOBSCANCUP",  "IDSOLOBSDESC",
              "IDIMPCNPJCLIE",      "IDCONTROPROD",     "IDIMPCUPTROCA",   "IDIMPSEGVIASAN",
              "IDOBRIGAOBSCAN",     "IDSOLOBSFINVEN",   "IDLUGARMESA",     "IDUTLCORTEPED",
              "IDEXIBEMENSOP",      "IDEXIBTICCUP",     "IDDESBLOPRODAUT", "IDALTTXSERV",
              "IDOBRFECHDLV",       "IDFECHPEDDLV",     "IDUTILLOGGI",     "IDALTORIGPEDDLV",
              "IDSELECONSABERMESA", "IDSOLOPERTXSRVAP", "IDORDCONTENTR",   "IDIMPPUXANTPED",
              "IDCRMBONUS",         "IDUTILINTROT",     "IDIMPRCUPTEFRED", "IDHABFORMTEF",
              "IDIMPRVIACONSTEF",   "IDIMPNSUCUP",      "IDINFMESACOM",    "IDINFVENDCOM",
              "IDINFCONSCOM",       "IDCOMANDAAUT",     "IDBLOQCOMPARC"}) {
            options.push_back({flag, {"S", "N"}});
        }
        return options;
    }();
    return list;
}

RowRule listedValues() {
    RowRule rule{
        "listedValues", {}, {"VALOR_INV"}, [](RuleRow& row) -> Outcome {
            for (const Listed& option : listedOptions()) {
                // A blank option is skipped, leaving it to the column's default.
                if (blank(row, option.field)) continue;
                // The canonical text is compared untrimmed and case-sensitive, so " S" or "s" is
                // not a listed value.
                if (std::ranges::find(option.values, text(row, option.field)) ==
                    option.values.end()) {
                    // The caption of the offending column fills the "%s" of VALOR_INV.
                    return RuleFailure{option.field, "VALOR_INV", columnCaptionOr(option.field)};
                }
            }
            return std::nullopt;
        }};
    // The reads are every listed field, taken from the same static list as the check.
    for (const Listed& option : listedOptions()) rule.reads.emplace_back(option.field);
    return rule;
}

}  // namespace

// Returns the rules in the order written. servicePercentages names no message key because it never
// fails.
RuleList lojaRules() {
    return {
        {"exchangeDays", {"IDIMPCUPTROCA", "NRDIASCUPTROCA"}, {"Prazo_inv"}, exchangeDays},
        listedValues(),
        nonNegative(),
        {"servicePercentages",
         {"IDCOMISVENDA", "VRCOMISVENDA", "VRCOMISVENDA2", "VRCOMISVENDA3"},
         {},
         servicePercentages},
        {"coverProduct",
         {"IDCOUVERART", "CDPRODCOUVER", "IDCONSUMAMIN", "CDPRODCONSUM", "CDPRODCONSUF"},
         {"PROD_INV"},
         coverDiffersFromConsumption},
        {"serviceProducts",
         {"IDCOUVERART", "CDPRODCOUVER", "IDCONSUMAMIN", "CDPRODCONSUM", "CDPRODCONSUF",
          "IDTRATTAXASERV", "IDCOMISVENDA", "CDPRODTAXASERV", "CDPRODTXEXCEDE"},
         {"PROD_INV_TX", "PROD_INV_TX_EXC"},
         serviceDiffersFromFees},
        feeProducts("coverCharge", "IDCOUVERART", {"CDPRODCOUVER"}),
        feeProducts("minimumConsumption", "IDCONSUMAMIN", {"CDPRODCONSUM", "CDPRODCONSUF"}),
        {"serviceProduct",
         {"IDTRATTAXASERV", "IDCOMISVENDA", "CDPRODTAXASERV"},
         {"PRODDEVINF"},
         serviceProductRequired},
        {"deliveryProduct",
         {"IDTRATTAXAENTR", "CDPRODTAXAENTR"},
         {"PRODDEVINF"},
         deliveryProductRequired},
        {"defaultWaiter", {"IDUTIVENDPAD", "CDVENDPADRAO"}, {"GARDEVINF"}, waiterRequired},
        groupsRequired(),
        {"suggestiveMessage", {"IDEXIBEMENSOP", "DSMENSOPERLOJA"}, {"EXIBEMSG"}, suggestiveMessage},
        {"maxDiscount", {"VRMAXDESCONTO"}, {"DESCMAX_INV"}, maxDiscount},
        {"loggi",
         {"IDUTILLOGGI", "CDURLWSLOGGI", "DSEMAILLOGGI", "CDAPIKEYLOGGI"},
         {"Link_N_Cad", "Email_N_Cad", "ApiKey_N_Cad"},
         loggi},
        {"crmBonus",
         {"IDCRMBONUS", "CDURLCRMBONUS", "CDAUTHCRMBONUS", "CDCODECRMBONUS"},
         {"CRM_N_Cad"},
         crmBonus},
        {"excessProduct",
         {"IDTRATTAXASERV", "CDPRODTAXASERV", "CDPRODTXEXCEDE"},
         {"PROD_TAXA_DIF_EXCEDE"},
         excessDiffersFromStandard},
    };
}

// Built once on first use. The RuleMessages constructor throws std::logic_error if a line lacks a
// key or repeats one.
const RuleMessages& lojaRuleMessages() {
    static const RuleMessages messages(
        "Prazo_inv|Prazo para Troca deve ser informado.\n"
        "VALOR_INV|Valor não permitido em \"%s\".\n"
        "NEGATIVO|O valor de \"%s\" não pode ser negativo.\n"
        "PROD_INV|O produto Couver Artístico não pode ser igual aos produtos Consumação "
        "Mínima.\n"
        "PROD_INV_TX|O produto Taxa de Serviço não pode ser igual aos produtos Consumação Mínima "
        "e/ou Couver Artístico.\n"
        "PROD_INV_TX_EXC|O produto Taxa de Serviço Excedente não pode ser igual aos produtos "
        "Consumação Mínima e/ou Couver Artístico.\n"
        "PRODDEVINF|Produto deve ser informado.\n"
        "GARDEVINF|Garçom deve ser informado.\n"
        "GRUPDEVINF|Grupo deve ser informado.\n"
        "EXIBEMSG|Mensagem indicando venda sugestiva para o operador deve ser informada.\n"
        "DESCMAX_INV|Percentual máximo de desconto não pode ser maior que 99.\n"
        "Link_N_Cad|Link do projeto PHP LoggiService deve ser informado.\n"
        "Email_N_Cad|E-mail da Filial deve ser informado.\n"
        "ApiKey_N_Cad|APIKEY deve ser informada.\n"
        "CRM_N_Cad|Todos os parâmetros do CRM Bônus precisam ser preenchidos.\n"
        "PROD_TAXA_DIF_EXCEDE|O produto de taxa de serviço padrão deve ser diferente do produto "
        "de taxa excedente.\n");
    return messages;
}

}  // namespace vnd::rules
