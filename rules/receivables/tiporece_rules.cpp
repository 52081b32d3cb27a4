/*
 * Assembles the company-wide and per-branch receivables rule lists of payment types from shared
 * builders, plus the message table every receivables rule names. Builders take field names so one
 * check runs on each list's own columns, and the per-branch list keeps the BranchPaymentTypes
 * object for its duplicate test.
 */
#include "rules/receivables/tiporece_rules.h"

#include <string>

#include "rules/receivables/fee_percentage.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

constexpr std::size_t kPaymentTypeWidth = 3;

// A current account and a write-off type go together.
Outcome accountAndWriteOff(RuleRow& row) {
    const bool account = !blank(row, "CDREDUCONT");
    const bool writeOff = !blank(row, "CDTPBAIXAREC");
    // Either one alone fails on the missing one: a write-off type without an account points at
    // CDREDUCONT, an account without a write-off type at CDTPBAIXAREC; both or neither pass.
    if (!account && writeOff) return RuleFailure{"CDREDUCONT", "CONTCORRDEV", {}};
    if (account && !writeOff) return RuleFailure{"CDTPBAIXAREC", "TIPOBAIXARECDEV", {}};
    return std::nullopt;
}

RowRule accountAndWriteOffRule() {
    return {"accountAndWriteOff",
            {"CDREDUCONT", "CDTPBAIXAREC"},
            {"CONTCORRDEV", "TIPOBAIXARECDEV"},
            accountAndWriteOff};
}

RowRule adminFee(const char* field) {
    // An empty fee becomes 0 here, unlike the installment fee rule, which refuses it.
    return {"adminFee", {field}, {"VALOR_0a100"}, [field = std::string(field)](RuleRow& row) {
                return feePercentage(row, field, true);
            }};
}

// The financial entries come from the receipt closing or from the reconciler, never both; the
// planned write-off belongs to the reconciler and is off without it.
RowRule oneGeneration(const char* closing, const char* reconciler) {
    return {"oneGeneration",
            {closing, reconciler, "IDBAIXAAUTCNC"},
            {"GERARFIN_UMTIPO"},
            [closing = std::string(closing),
             reconciler = std::string(reconciler)](RuleRow& row) -> Outcome {
                if (flagOn(row, closing) && flagOn(row, reconciler)) {
                    return RuleFailure{closing, "GERARFIN_UMTIPO", {}};
                }
                // When the reconciler flag is off, the planned write-off is forced to N even if
                // the row carried another value; this runs only after the conflict check passes.
                if (!flagOn(row, reconciler)) store(row, "IDBAIXAAUTCNC", "N");
                return std::nullopt;
            }};
}

// The reconciler needs the write-off, receivable and adjustment types of the fee.
Outcome reconcilerTypes(RuleRow& row) {
    if (!flagOn(row, "IDCONTAPREVCNC")) return std::nullopt;
    // The three types are checked in this order and only the first missing one is reported.
    if (blank(row, "CDTPBAIXAREC")) return RuleFailure{"CDTPBAIXAREC", "dbeGerCDTPBAIXAREC", {}};
    if (blank(row, "CDTPCTRECEB")) return RuleFailure{"CDTPCTRECEB", "dbeGerCDTPCTRECEB", {}};
    if (blank(row, "CDAJTXADMREC")) return RuleFailure{"CDAJTXADMREC", "dbeGerCDAJTXADMREC", {}};
    return std::nullopt;
}

// A new branch row names a payment type, padded with zeros to three, that the branch has no
// row of yet. A stored row keeps its code (the key).
RowRule branchPaymentType(std::shared_ptr<BranchPaymentTypes> stored) {
    return {"paymentType",
            {"CDTIPORECE", "CDFILIAL"},
            {"TIPORECE_INF", "TIPORECE_JA_CAD"},
            [stored = std::move(stored)](RuleRow& row) -> Outcome {
                if (!row.inserted()) return std::nullopt;
                std::string code = trimmed(text(row, "CDTIPORECE"));
                if (code.empty()) return RuleFailure{"CDTIPORECE", "TIPORECE_INF", {}};
                // Example: "7" becomes "007" and "12" becomes "012"; a code of three or more
                // characters is stored unchanged.
                if (code.size() < kPaymentTypeWidth) {
                    code.insert(0, kPaymentTypeWidth - code.size(), '0');
                }
                // Stored before the lookup, so the padded code is kept even when the duplicate
                // check then fails, and the lookup uses the padded form.
                store(row, "CDTIPORECE", code);
                if (stored->registered(text(row, "CDFILIAL"), code)) {
                    return RuleFailure{"CDTIPORECE", "TIPORECE_JA_CAD", {}};
                }
                return std::nullopt;
            }};
}

Outcome closingRequired(RuleRow& row) {
    if (blank(row, "IDGERAFINFIL")) {
        // The third member fills %s in the VD_OBRIGATORIO message.
        return RuleFailure{"IDGERAFINFIL", "VD_OBRIGATORIO", "Gera Financeiro"};
    }
    return std::nullopt;
}

}  // namespace

// Because reconcilerTypes comes before oneGeneration, a row with both flags on and a type missing
// reports the missing type first.
RuleList tipoReceRules() {
    return {
        accountAndWriteOffRule(),
        adminFee("VRTAXAADMI"),
        {"reconcilerTypes",
         {"IDCONTAPREVCNC", "CDTPBAIXAREC", "CDTPCTRECEB", "CDAJTXADMREC"},
         {"dbeGerCDTPBAIXAREC", "dbeGerCDTPCTRECEB", "dbeGerCDAJTXADMREC"},
         reconcilerTypes},
        oneGeneration("IDGERAFIN", "IDCONTAPREVCNC"),
    };
}

// The branch list starts with the padded payment-type check, requires IDGERAFINFIL to be filled,
// and uses IDCONTAREPVENDALO as its reconciler flag in the generation conflict.
RuleList tipoReceFilRules(std::shared_ptr<BranchPaymentTypes> stored) {
    return {
        branchPaymentType(std::move(stored)),
        accountAndWriteOffRule(),
        adminFee("VRTAXAADMFIL"),
        {"closingRequired", {"IDGERAFINFIL"}, {"VD_OBRIGATORIO"}, closingRequired},
        oneGeneration("IDGERAFINFIL", "IDCONTAREPVENDALO"),
    };
}

// Holds one key|text line per failure key of both lists and of the installment fee rules; %s takes
// the failure's argument.
const RuleMessages& receivablesRuleMessages() {
    static const RuleMessages messages(
        "CONTCORRDEV|Conta Corrente deve ser informada.\n"
        "TIPOBAIXARECDEV|Tipo de Baixa de Conta a Receber deve ser informada.\n"
        "dbeGerCDTPBAIXAREC|Tipo de Baixa dever ser informado.\n"
        "dbeGerCDTPCTRECEB|Tipo de Conta a Receber deve ser informado.\n"
        "dbeGerCDAJTXADMREC|Tipo de Ajuste deve ser informado.\n"
        "GERARFIN_UMTIPO|Não é possível gerar o financeiro pelo fechamento de cupom e pelo "
        "conciliador simultaneamente. Favor selecionar somente uma opção.\n"
        "VD_OBRIGATORIO|Campo obrigatorio \"%s\".\n"
        "TIPORECE_INF|Tipo de recebimento deve ser informado.\n"
        "TIPORECE_JA_CAD|Tipo de recebimento já cadastrado para filial informada.\n"
        "vrTaxa_nao_inf|Taxa Administrativa deve ser informada.\n"
        "VALOR_0a100|Valor deve estar entre 0 e 100.\n"
        "PARCELAS_0a99|Valor deve estar entre 0 e 99.\n");
    return messages;
}

}  // namespace vnd::rules
