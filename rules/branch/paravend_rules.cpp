/*
 * Builds the ordered list of row rules for the branch parameters, plus the table of their failure
 * texts. Each RowRule pairs a name, the fields it reads, the message keys it may report and a
 * check over a RuleRow. A check either normalises fields in place and returns nothing, or returns
 * a RuleFailure naming a field and a message key. paravendRules fixes the run order, so a
 * normalising rule's writes are seen by every later rule. The NFC-e rule keeps the BranchRegisters
 * lookup it is given.
 */
#include "rules/branch/paravend_rules.h"

#include <cmath>
#include <limits>

#include "gateway/field_value.h"
#include "rules/directory_text.h"
#include "rules/receivables/fee_percentage.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

// A range check of a field that may stay empty.
Outcome outside(const RuleRow& row, const std::string& field, std::int64_t low, std::int64_t high,
                const char* key) {
    // An empty field passes untouched, so an optional range only applies once something is
    // entered. The failure is built with an empty third member.
    if (!blank(row, field) && !within(text(row, field), low, high)) {
        return RuleFailure{field, key, {}};
    }
    return std::nullopt;
}

RowRule zeroDefaults(std::string name, std::vector<std::string> fields) {
    // The field names serve both as the rule's read list and, captured by copy, as the list the
    // check walks.
    return {std::move(name), fields, {}, [fields](RuleRow& row) -> Outcome {
                for (const std::string& field : fields) zeroWhenNull(row, field);
                return std::nullopt;
            }};
}

// An amount rounded to cents and never negative.
RowRule cents(std::string name, std::string field) {
    return {std::move(name), {field}, {}, [field](RuleRow& row) -> Outcome {
                // A null amount stays null. Otherwise the amount is rounded to two places and made
                // positive, and written back only when that changed it. For example, -3.5 is
                // rewritten as 3.5, while 3.5 leads to no setValue call.
                if (isNull(row.value(field))) return std::nullopt;
                const double amount = number(row, field);
                const double normal = std::fabs(roundDecimal(2, amount));
                if (normal != amount) row.setValue(field, normal);
                return std::nullopt;
            }};
}

// A directory of the field's full width has no room left for the separator: the write fails.
Outcome dotzDirectory(RuleRow& row) {
    // An empty directory is left empty rather than being given a separator.
    const std::string dotz = text(row, "DSDIRARQDOTZ");
    if (!dotz.empty()) store(row, "DSDIRARQDOTZ", withTrailingSeparator(dotz));
    return std::nullopt;
}

// A field that must be filled, and the key of the message reported when it is blank.
struct Required {
    const char* field;
    const char* key;
};
struct Integration {
    std::vector<const char*> flags;  // the fields are needed while any flag is "S"
    std::vector<Required> required;
};

// Built once on first use. Its order is the checking order, so the first blank required field of
// the first enabled integration is the one reported.
const std::vector<Integration>& integrations() {
    static const std::vector<Integration> list = {
        {{"IDEXTCONSONLINE"}, {{"CDURLWSEXTCONS", "URL_EXTCONS_INF"}}},
        {{"IDUTILFID4ALL"}, {{"CDURLWSFID4ALL", "URL_EXTCONS_INF"}}},
        {{"IDUTICONSONLINE"}, {{"CDURLCONSONLINE", "URL_EXTCONS_INF"}}},
        {{"IDUTLWIBX"},
         {{"IDWIBXENTERP", "WIBX_ENTERP_INF"},
          {"IDWIBXTOKEN", "WIBX_TOKEN_INF"},
          {"IDWIBXSELLER", "WIBX_SELLER_INF"}}},
        {{"IDLIMPMESAPOS"},
         {{"CDURLLIMPMESAPOS", "URL_EXTCONS_INF"}, {"CDAPIKEYLIMPMES", "URL_EXTCONS_INF"}}},
        {{"IDUTILFIDUDS"}, {{"CDURLWSFIDUDS", "URL_EXTCONS_INF"}}},
        {{"IDUTILINTEPROMO"}, {{"CDURLINTEPROMO", "URL_EXTCONS_INF"}}},
        {{"IDDEBCONSCENTRAL", "IDEXTCONSCENTRAL"},
         {{"NMSQLNAMEDB", "NMSQLNAMEDB_INF"}, {"NMSQLSCHEMADB", "NMSQLSCHEMADB_INF"}}},
        {{"IDUTILINTVALPRE"}, {{"CDURLINTVALPRE", "URL_EXTCONS_INF"}}},
        {{"IDUTLAPICRACHA"},
         {{"CDURLAPICRACHA", "APICR_URL_INF"}, {"CDAPIKEYCRACHA", "APICR_KEY_INF"}}},
        {{"IDUTICOREBANC"}, {{"CDURLCOREBANC", "URL_EXTCONS_INF"}}},
    };
    return list;
}

RowRule integrationAddresses() {
    RowRule rule{"integrationAddresses", {}, {}, [](RuleRow& row) -> Outcome {
                     for (const Integration& integration : integrations()) {
                         bool on = false;
                         // Several flags act as an OR: the IDDEBCONSCENTRAL/IDEXTCONSCENTRAL entry
                         // needs its fields when either flag is on.
                         for (const char* flag : integration.flags) on = on || flagOn(row, flag);
                         if (!on) continue;
                         for (const Required& required : integration.required) {
                             if (blank(row, required.field)) {
                                 return RuleFailure{required.field, required.key, {}};
                             }
                         }
                     }
                     return std::nullopt;
                 }};
    // The read list and the message-key list come from the same table, so a new integration entry
    // updates both. A key shared by several fields, such as URL_EXTCONS_INF, is appended once per
    // field.
    for (const Integration& integration : integrations()) {
        rule.reads.insert(rule.reads.end(), integration.flags.begin(), integration.flags.end());
        for (const Required& required : integration.required) {
            rule.reads.emplace_back(required.field);
            rule.messageKeys.emplace_back(required.key);
        }
    }
    return rule;
}

// The NoCash menu code, five digits with leading zeros.
Outcome noCashMenu(RuleRow& row) {
    if (blank(row, "APPMENUCONFTE")) return std::nullopt;
    std::string code = trimmed(text(row, "APPMENUCONFTE"));
    // Example: 12 is stored as 00012. A code of five or more characters is stored trimmed but
    // never cut.
    if (characterCount(code) < 5) code.insert(0, 5 - characterCount(code), '0');
    store(row, "APPMENUCONFTE", code);
    return std::nullopt;
}

Outcome accountAndWriteOff(RuleRow& row) {
    // The account and the write-off type must be both filled or both empty. The failure points at
    // whichever one is missing.
    const bool account = !blank(row, "CDREDUCONT");
    const bool writeOff = !blank(row, "CDTPBAIXAREC");
    if (!account && writeOff) return RuleFailure{"CDREDUCONT", "CONTCORRDEV", {}};
    if (account && !writeOff) return RuleFailure{"CDTPBAIXAREC", "TIPOBAIXARECDEV", {}};
    return std::nullopt;
}

// Days of posting before and after the day part: none unless allowed, 0 when allowed.
Outcome postingDays(RuleRow& row) {
    const std::pair<const char*, const char*> postings[] = {{"IDPERLANCANTDP", "NRDIAANTLANC"},
                                                            {"IDPERLANCPOSDP", "NRDIAPOSLANC"}};
    // When its permission flag is off, a day count is reset to null, so an old number does not
    // outlive the permission. When the flag is on, a null becomes zero and a given number is kept.
    for (const auto& [allowed, days] : postings) {
        if (!flagOn(row, allowed)) {
            if (!isNull(row.value(days))) row.setValue(days, Value{});
        } else {
            zeroWhenNull(row, days);
        }
    }
    return std::nullopt;
}

Outcome dayLimits(RuleRow& row) {
    // The first range failure ends the check, so the second field is reported only once the first
    // is valid.
    if (auto failure = outside(row, "NRDIAVALTURCAIX", 1, 30, "QTMAXDIA_INV")) return failure;
    return outside(row, "NRDIAVALIMPPROD", 1, 30, "QTMAXDIA_CADIMP");
}

Outcome hotel(RuleRow& row) {
    if (flagOn(row, "IDINTHOTEL") && blank(row, "DSSTRINGHOTEL")) {
        return RuleFailure{"DSSTRINGHOTEL", "STRINGHOTEL_INF", {}};
    }
    return std::nullopt;
}

// Minutes between exports of the sales: 5 unless given, from 1 to 99.
Outcome exportMinutes(RuleRow& row) {
    // A blank value is filled with 5 and skips the range check.
    if (blank(row, "NRMINEXPVENDA")) {
        store(row, "NRMINEXPVENDA", "5");
        return std::nullopt;
    }
    return outside(row, "NRMINEXPVENDA", 1, 99, "MINEXPVENDA_1a99");
}

Outcome printerPositions(RuleRow& row) {
    // NRPOSNV1EPSON and NRPOSNV2EPSON share one message key; the failure's field tells which one
    // is out of range.
    if (auto failure = outside(row, "NRPOSNVBEMA", 1, 7, "NRPOSNV_1a7")) return failure;
    if (auto failure = outside(row, "NRPOSNV1EPSON", 32, 126, "NRPOSNV_32a126")) return failure;
    return outside(row, "NRPOSNV2EPSON", 32, 126, "NRPOSNV_32a126");
}

// The withdrawal limits are never empty nor negative, and the least is not above the most.
Outcome withdrawalLimits(RuleRow& row) {
    // A null or negative limit becomes 0 before the comparison. With a minimum of 5 and a maximum
    // of -10, the maximum becomes 0, which is below 5, so the rule fails on VRMINSANGRIA.
    for (const char* limit : {"VRMINSANGRIA", "VRMAXSANGRIA"}) {
        if (isNull(row.value(limit)) || number(row, limit) < 0) row.setValue(limit, 0.0);
    }
    if (number(row, "VRMAXSANGRIA") < number(row, "VRMINSANGRIA")) {
        return RuleFailure{"VRMINSANGRIA", "VRSANGRIA", {}};
    }
    return std::nullopt;
}

// Digits of the NSU/DOC: 0 unless given, at most 50.
Outcome nsuDigits(RuleRow& row) {
    // A blank value becomes 0, which the 0 to 50 range accepts anyway.
    if (blank(row, "QTDMAXDIGNSU")) {
        store(row, "QTDMAXDIGNSU", "0");
        return std::nullopt;
    }
    return outside(row, "QTDMAXDIGNSU", 0, 50, "DIGMAXNSU");
}

// The justification of the automatic NFC-e cancelling, and the transmission time-out, which a
// branch with a register transmitting through "FNC" must give.
RowRule nfceTimes(std::shared_ptr<BranchRegisters> registers) {
    return {"nfceTimes",
            {"DSJUSTCANCNFCE", "NRTIMEOUTNFCE", "CDFILIAL"},
            {"Just_N_Val", "TempoCons_Inv", "TempoCons_nInf"},
            [registers = std::move(registers)](RuleRow& row) -> Outcome {
                // A justification that is given but has fewer than 15 characters fails first; an
                // empty one is allowed.
                if (!blank(row, "DSJUSTCANCNFCE") &&
                    characterCount(text(row, "DSJUSTCANCNFCE")) < 15) {
                    return RuleFailure{"DSJUSTCANCNFCE", "Just_N_Val", {}};
                }
                // A time-out that is given is only range-checked. The register lookup runs only
                // when the time-out is blank.
                if (!blank(row, "NRTIMEOUTNFCE")) {
                    return outside(row, "NRTIMEOUTNFCE", 3, 45, "TempoCons_Inv");
                }
                // The registers are queried by the row's CDFILIAL, through the BranchRegisters the
                // lambda holds.
                if (registers->anyTransmittingThroughFnc(text(row, "CDFILIAL"))) {
                    return RuleFailure{"NRTIMEOUTNFCE", "TempoCons_nInf", {}};
                }
                return std::nullopt;
            }};
}

// The duration of the rotation, a time of more than nothing.
Outcome rotationTime(RuleRow& row) {
    if (blank(row, "HRTEMPOROD")) return std::nullopt;
    // The zero test only looks for a digit from 1 to 9. An accepted duration made only of zeros
    // and separators fails with TempoRod_Zero, while one like 00:05 would pass.
    const std::string duration = trimmed(text(row, "HRTEMPOROD"));
    if (!timeOfDayOk(duration)) return RuleFailure{"HRTEMPOROD", "TempoRod_Inv", {}};
    if (duration.find_first_of("123456789") == std::string::npos) {
        return RuleFailure{"HRTEMPOROD", "TempoRod_Zero", {}};
    }
    return std::nullopt;
}

// Printing the logo on an Epson printer needs both of its memory positions.
Outcome logoPositions(RuleRow& row) {
    // The check applies only when IDIMPLOGONF is on and NRPOSNVBEMA is blank. The first blank one
    // of the two positions is the one reported.
    if (!flagOn(row, "IDIMPLOGONF") || !blank(row, "NRPOSNVBEMA")) return std::nullopt;
    if (blank(row, "NRPOSNV1EPSON")) return RuleFailure{"NRPOSNV1EPSON", "PosImpr_N_Inf", {}};
    if (blank(row, "NRPOSNV2EPSON")) return RuleFailure{"NRPOSNV2EPSON", "PosImpr_N_Inf", {}};
    return std::nullopt;
}

Outcome serviceAddress(RuleRow& row) {
    // Stores the trimmed text unconditionally, even when nothing changes.
    store(row, "DSURLSERVAME", trimmed(text(row, "DSURLSERVAME")));
    return std::nullopt;
}

// The automatic approval of the receipt closing needs the closing routine, and the user's
// release needs the automatic approval: a flag without the one it needs is off.
Outcome closingApprovals(RuleRow& row) {
    // Order matters: IDUTFECHAUTO is cleared before IDUTLIBERAPROV is tested. With IDFECHACUPOM at
    // N and both others at S, both end as N in a single pass.
    if (flagOn(row, "IDUTFECHAUTO") && !flagOn(row, "IDFECHACUPOM")) {
        store(row, "IDUTFECHAUTO", "N");
    }
    if (flagOn(row, "IDUTLIBERAPROV") && !flagOn(row, "IDUTFECHAUTO")) {
        store(row, "IDUTLIBERAPROV", "N");
    }
    return std::nullopt;
}

Outcome payrollClosingDay(RuleRow& row) {
    // NRDIAFECHAFOLHA becomes required only while IDSALDEXTDEBCON is on. Its 0 to 31 range is
    // checked earlier, by the closingDay rule.
    if (flagOn(row, "IDSALDEXTDEBCON") && blank(row, "NRDIAFECHAFOLHA")) {
        return RuleFailure{"NRDIAFECHAFOLHA", "DiaFech_N_Inf", {}};
    }
    return std::nullopt;
}

}  // namespace

RuleList paravendRules(std::shared_ptr<BranchRegisters> registers) {
    // Used as the upper bound so that cleaningTimer enforces only its minimum of 20.
    constexpr auto kNoUpperLimit = std::numeric_limits<std::int64_t>::max();
    // List order is run order: the values filled in by zeroDefaults, noCashMenu or
    // closingApprovals are what every later rule sees. The second and third members of each entry
    // are its declared reads and the message keys it may report. registers is moved into
    // nfceTimes, which keeps it.
    return {
        zeroDefaults("consumerDefaults", {"QTDIGCDIDCON", "NRPOSINICONS", "NRPOSFINCONS",
                                          "VRPEEMITROCO", "VROBRIGCPFNOTA"}),
        zeroDefaults("salesDays", {"NRDIASVENDA", "NRDIAFATVEND"}),
        {"dotzDirectory", {"DSDIRARQDOTZ"}, {}, dotzDirectory},
        integrationAddresses(),
        {"noCashMenu", {"APPMENUCONFTE"}, {}, noCashMenu},
        {"closingDay",
         {"NRDIAFECHAFOLHA"},
         {"DiaFech_Sup"},
         [](RuleRow& row) { return outside(row, "NRDIAFECHAFOLHA", 0, 31, "DiaFech_Sup"); }},
        {"accountAndWriteOff",
         {"CDREDUCONT", "CDTPBAIXAREC"},
         {"CONTCORRDEV", "TIPOBAIXARECDEV"},
         accountAndWriteOff},
        {"postingDays",
         {"IDPERLANCANTDP", "NRDIAANTLANC", "IDPERLANCPOSDP", "NRDIAPOSLANC"},
         {},
         postingDays},
        {"dayLimits",
         {"NRDIAVALTURCAIX", "NRDIAVALIMPPROD"},
         {"QTMAXDIA_INV", "QTMAXDIA_CADIMP"},
         dayLimits},
        {"hotel", {"IDINTHOTEL", "DSSTRINGHOTEL"}, {"STRINGHOTEL_INF"}, hotel},
        {"exportMinutes", {"NRMINEXPVENDA"}, {"MINEXPVENDA_1a99"}, exportMinutes},
        {"cleaningTimer",
         {"NRSEGLIMPEZATAA"},
         {"SEGLIMPEZATAA>20"},
         [](RuleRow& row) {
             return outside(row, "NRSEGLIMPEZATAA", 20, kNoUpperLimit, "SEGLIMPEZATAA>20");
         }},
        {"xmlSize",
         {"NRTAMARQXML"},
         {"DIGTAM_11"},
         [](RuleRow& row) { return outside(row, "NRTAMARQXML", 1, 10, "DIGTAM_11"); }},
        {"printerPositions",
         {"NRPOSNVBEMA", "NRPOSNV1EPSON", "NRPOSNV2EPSON"},
         {"NRPOSNV_1a7", "NRPOSNV_32a126"},
         printerPositions},
        {"withdrawalLimits", {"VRMINSANGRIA", "VRMAXSANGRIA"}, {"VRSANGRIA"}, withdrawalLimits},
        {"nsuDigits", {"QTDMAXDIGNSU"}, {"DIGMAXNSU"}, nsuDigits},
        nfceTimes(std::move(registers)),
        {"rotationTime", {"HRTEMPOROD"}, {"TempoRod_Inv", "TempoRod_Zero"}, rotationTime},
        cents("pointsAmount", "VRCONVPONTO"),
        cents("cashbackAmount", "VRCASHBACK"),
        {"logoPositions",
         {"IDIMPLOGONF", "NRPOSNVBEMA", "NRPOSNV1EPSON", "NRPOSNV2EPSON"},
         {"PosImpr_N_Inf"},
         logoPositions},
        {"serviceAddress", {"DSURLSERVAME"}, {}, serviceAddress},
        {"payrollClosingDay",
         {"IDSALDEXTDEBCON", "NRDIAFECHAFOLHA"},
         {"DiaFech_N_Inf"},
         payrollClosingDay},
        {"closingApprovals",
         {"IDFECHACUPOM", "IDUTFECHAUTO", "IDUTLIBERAPROV"},
         {},
         closingApprovals},
        {"serviceAdminFee",
         {"VRTAXAADMISERV"},
         {"VALOR_0a100"},
         [](RuleRow& row) { return feePercentage(row, "VRTAXAADMISERV", false); }},
    };
}

const RuleMessages& paravendRuleMessages() {
    // Each line is a message key, a bar and its text. Every key named by a rule in paravendRules
    // has a line here. The table is built on the first call and shared after that.
    static const RuleMessages messages(
        "URL_EXTCONS_INF|URL do projeto PHP deve ser informada.\n"
        "WIBX_ENTERP_INF|Enterprise ID deve ser informado.\n"
        "WIBX_TOKEN_INF|WiBX Token deve ser informado.\n"
        "WIBX_SELLER_INF|Seller Token deve ser informado.\n"
        "NMSQLNAMEDB_INF|Nome do banco centralizado precisa ser informado.\n"
        "NMSQLSCHEMADB_INF|Schema do banco centralizado precisa ser informado.\n"
        "APICR_URL_INF|Endereço da API-Crachá deve ser informado.\n"
        "APICR_KEY_INF|API-KEY da API-Crachá deve ser informado.\n"
        "DiaFech_Sup|Dia do Fechamento não pode ser superior a 31.\n"
        "CONTCORRDEV|Conta Corrente deve ser informada.\n"
        "TIPOBAIXARECDEV|Tipo de Baixa de Conta a Receber deve ser informada.\n"
        "QTMAXDIA_INV|Quantidade máxima de dias sem conexão com o banco de dados principal deve "
        "estar entre 01 e 30.\n"
        "QTMAXDIA_CADIMP|A quantidade de dias para realizar a correção do cadastro de imposto da "
        "filial deve ficar entre 1 e 30.\n"
        "STRINGHOTEL_INF|String de conexão do Hotel deve ser informada.\n"
        "MINEXPVENDA_1a99|Qtde de minutos para exportação das vendas deve estar entre 1 e 99.\n"
        "SEGLIMPEZATAA>20|O timer para limpeza do Auto Atendimento deve ser superior a 20 "
        "segundos, que é o tempo de limpeza padrão.\n"
        "DIGTAM_11|Quantidade de digitos comanda deve ser entre 1 e 10.\n"
        "NRPOSNV_1a7|Valor da posição da memória MV-Bematech deve estar entre 1 a 7.\n"
        "NRPOSNV_32a126|Valor da posição da memória MV-Epson deve estar entre 32 a 126.\n"
        "VRSANGRIA|Valor mínimo de sangria não pode ser maior que o valor máximo de sangria\n"
        "DIGMAXNSU|Quantidade máximo de dígitos do NSU/DOC deve ser menor ou igual a 50.\n"
        "Just_N_Val|Justificativa para Cancelamento Automático deve conter no mínimo 15 "
        "caracteres.\n"
        "TempoCons_Inv|Tempo Time-Out inválido para Transmissão NFCe no Vendalo. Valor "
        "parametrizado deve estar entre 3 e 45 segundos.\n"
        "TempoCons_nInf|Tempo Time-Out para Transmissão NFCe no Vendalo deve ser informado.\n"
        "TempoRod_Inv|Tempo de duração do rodízio inválido.\n"
        "TempoRod_Zero|Tempo de duração do rodízio deve ser maior do que zero.\n"
        "PosImpr_N_Inf|Posição na memória da impressora deve ser infomado.\n"
        "DiaFech_N_Inf|Dia de Fechamento da Folha de Pagamento da Filial deve ser informado.\n"
        "VALOR_0a100|Valor deve estar entre 0 e 100.\n");
    return messages;
}

}  // namespace vnd::rules
