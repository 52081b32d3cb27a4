#include "rules/general/param_geral_rules.h"

#include "rules/directory_text.h"
#include "rules/email_address.h"
#include "rules/row_values.h"

namespace vnd::rules {
namespace {

using Outcome = std::optional<RuleFailure>;

// The directory of the files that the "TC" routine exports, on a drive of the server.
Outcome tcDirectory(RuleRow& row) {
    const std::string directory = text(row, "DSDIRDESTARQTC");
    if (!directory.empty() && !startsWithDrive(directory)) {
        return RuleFailure{"DSDIRDESTARQTC", "DIR_TC_INV", {}};
    }
    return std::nullopt;
}

// The directory of the NFC-e XML files, on a drive of the server, stored with its separator.
Outcome nfceDirectory(RuleRow& row) {
    const std::string directory = text(row, "DSDIRARQXMLNFCE");
    if (directory.empty()) return std::nullopt;
    if (!startsWithDrive(directory)) return RuleFailure{"DSDIRARQXMLNFCE", "DIR_NFCE_INV", {}};
    store(row, "DSDIRARQXMLNFCE", withTrailingSeparator(directory));
    return std::nullopt;
}

// The automatic NFC-e transmission needs its fixed hour (when it runs at one) and the
// directory of the PHP files.
Outcome autoTransmission(RuleRow& row) {
    if (!flagOn(row, "IDUTILTRANSAUTO")) return std::nullopt;
    if (text(row, "IDHRTRANSAUTO") == "F" && text(row, "HRTRANSAUTO").empty()) {
        return RuleFailure{"HRTRANSAUTO", "HRTRANSAUT_INF", {}};
    }
    if (text(row, "DSDIRARQPHPTRANS").empty()) {
        return RuleFailure{"DSDIRARQPHPTRANS", "DIRARQPHP_INF", {}};
    }
    return std::nullopt;
}

// A transmission switched on without its kind runs by the hour.
Outcome autoTransmissionKind(RuleRow& row) {
    if (flagOn(row, "IDUTILTRANSAUTO") && text(row, "IDHRTRANSAUTO").empty()) {
        store(row, "IDHRTRANSAUTO", "H");
    }
    return std::nullopt;
}

// The interval of the export routine: 10 minutes unless given, from 3 to 30.
Outcome exportMinutes(RuleRow& row) {
    if (isNull(row.value("NRMINVENDALOEXT"))) row.setValue("NRMINVENDALOEXT", std::int64_t{10});
    const double minutes = number(row, "NRMINVENDALOEXT");
    if (minutes > 30) return RuleFailure{"NRMINVENDALOEXT", "TEMPOMAX_EXP", {}};
    if (minutes < 3) return RuleFailure{"NRMINVENDALOEXT", "TEMPOMIN_EXP", {}};
    return std::nullopt;
}

// The sender of the fiscal receipts by e-mail: an address, stored without surrounding blanks.
Outcome senderAddress(RuleRow& row) {
    const std::string from = text(row, "DSEMAILFROM");
    if (from.empty()) return std::nullopt;
    if (!validEmail(from)) return RuleFailure{"DSEMAILFROM", "EMAILINV", {}};
    store(row, "DSEMAILFROM", trimmed(from));
    return std::nullopt;
}

// The directory of the magnetic file, stored with its separator.
Outcome magneticDirectory(RuleRow& row) {
    const std::string directory = text(row, "DSDIRARQMAG");
    if (!directory.empty()) store(row, "DSDIRARQMAG", withTrailingSeparator(directory));
    return std::nullopt;
}

}  // namespace

const RuleList& paramGeralRules() {
    static const RuleList rules = {
        {"tcDirectory", {"DSDIRDESTARQTC"}, {"DIR_TC_INV"}, tcDirectory},
        {"nfceDirectory", {"DSDIRARQXMLNFCE"}, {"DIR_NFCE_INV"}, nfceDirectory},
        {"autoTransmission",
         {"IDUTILTRANSAUTO", "IDHRTRANSAUTO", "HRTRANSAUTO", "DSDIRARQPHPTRANS"},
         {"HRTRANSAUT_INF", "DIRARQPHP_INF"},
         autoTransmission},
        {"autoTransmissionKind", {"IDUTILTRANSAUTO", "IDHRTRANSAUTO"}, {}, autoTransmissionKind},
        {"exportMinutes", {"NRMINVENDALOEXT"}, {"TEMPOMAX_EXP", "TEMPOMIN_EXP"}, exportMinutes},
        {"senderAddress", {"DSEMAILFROM"}, {"EMAILINV"}, senderAddress},
    };
    return rules;
}

const RuleList& paramFiscalRules() {
    static const RuleList rules = {
        {"magneticDirectory", {"DSDIRARQMAG"}, {}, magneticDirectory},
    };
    return rules;
}

const RuleMessages& generalRuleMessages() {
    static const RuleMessages messages(
        "DIR_TC_INV|Diretório inválido. Informe a unidade de disco corretamente.\n"
        "DIR_NFCE_INV|Diretório inválido. Informe a unidade de disco corretamente.\n"
        "HRTRANSAUT_INF|Hora para transmissão automática deve ser informada.\n"
        "DIRARQPHP_INF|Diretório dos arquivos PHP deve ser informado.\n"
        "TEMPOMAX_EXP|O intervalo máximo do VendaloExp é de 30 minutos. Favor informar um valor "
        "entre 3 e 30 minutos.\n"
        "TEMPOMIN_EXP|O intervalo mínimo do VendaloExp é de 3 minutos. Favor informar um valor "
        "entre 3 e 30 minutos.\n"
        "EMAILINV|Formato de e-mail inválido, favor informar um e-mail válido.\n");
    return messages;
}

}  // namespace vnd::rules
