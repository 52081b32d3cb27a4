/*
 * Sets display and input translations, formats and masks on the field properties of cdsPARAVEND.
 * Coded fields go through translate, which maps stored codes to message texts for display and
 * typed texts back to codes for input; the hotel string is shown masked and the cashback as a
 * two-decimal Brazilian number.
 */
#include "screens/pargeral/branch/paravend_display.h"

#include <QLocale>
#include <QString>
#include <utility>
#include <vector>

#include "gateway/field_value.h"
#include "framework/core/masked_connection_string.h"

namespace vnd::screens {
namespace {

struct Shown {
    std::string stored;  // empty stands for null
    QString text;
};

// Null and an empty text both become "", which the tables use as their null entry.
std::string storedText(const Value& value) {
    return isNull(value) ? std::string() : canonicalText(value);
}

// A stored code outside the table shows nothing; a text outside it leaves the field as it is.
void translate(RecordSet& set, const char* field, std::vector<Shown> table) {
    FieldProperties& properties = set.fieldProperties(field);
    properties.displayTranslation = [table](const Value& value) {
        const std::string code = storedText(value);
        for (const Shown& entry : table) {
            if (entry.stored == code) return entry.text.toStdString();
        }
        return std::string();
    };
    // An entry with an empty code turns its text back into null rather than an empty string.
    properties.inputTranslation = [table, &set, field](std::string_view typed) -> Value {
        const QString text = QString::fromUtf8(typed.data(), qsizetype(typed.size()));
        for (const Shown& entry : table) {
            if (entry.text != text) continue;
            if (entry.stored.empty()) return Value{};
            return entry.stored;
        }
        return set.value(set.fieldIndex(field));
    };
}

}  // namespace

void installParavendDisplay(RecordSet& cdsPARAVEND, const fw::TMessages& messages) {
    // Each shown text is the screen's message under that key.
    const auto msg = [&messages](const char* key) { return messages.Msg(QString::fromUtf8(key)); };
    translate(cdsPARAVEND, "IDUTILCONTAB", {{"S", msg("Sim")}, {"N", msg("Não")}});
    translate(cdsPARAVEND, "IDTPVENDACONS",
              {{"1", msg("DebCons")},
               {"2", msg("CredPess")},
               {"3", msg("AVista")},
               {"4", msg("DebConsCredPess")},
               {"5", msg("DebConsAVista")},
               {"6", msg("CredPessAVista")},
               {"7", msg("Todos7")},
               {"", QString()}});
    translate(cdsPARAVEND, "IDAMBIENTEAME", {{"P", msg("Producao")}, {"H", msg("Homologacao")}});
    // An empty IDIMPCUPFIS is the first option, "0".
    translate(cdsPARAVEND, "IDIMPCUPFIS",
              {{"", QStringLiteral("0")}, {"1", QStringLiteral("1")}, {"2", QStringLiteral("2")}});

    cdsPARAVEND.fieldProperties("DSSTRINGHOTEL").displayTranslation = [](const Value& value) {
        return fw::maskedConnectionString(QString::fromStdString(storedText(value))).toStdString();
    };

    FieldProperties& cashback = cdsPARAVEND.fieldProperties("VRCASHBACK");
    cashback.displayFormat = "#,##0.00";
    // Example: a stored 12.5 shows as "12,50"; null shows nothing.
    cashback.displayTranslation = [](const Value& value) {
        if (isNull(value)) return std::string();
        const double percent = QString::fromStdString(canonicalText(value)).toDouble();
        return QLocale(QLocale::Portuguese, QLocale::Brazil)
            .toString(percent, 'f', 2)
            .toStdString();
    };

    // The rotation time is typed as two digits, a colon and two digits.
    cdsPARAVEND.fieldProperties("HRTEMPOROD").editMask = "99:99;0; ";
}

}  // namespace vnd::screens
