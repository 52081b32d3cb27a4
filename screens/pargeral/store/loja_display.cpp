/*
 * Gives two code fields, one of the store record set and one of the ticket record set, a two-way
 * translation between their one-letter stored codes and message texts. Each install reads its two
 * texts once and captures them by value in both lambdas.
 */
#include "screens/pargeral/store/loja_display.h"

#include <QString>
#include <string>

#include "gateway/field_value.h"

namespace vnd::screens {
namespace {

// A null field compares as the empty string, so it falls to the default text of each translation.
std::string storedText(const Value& value) {
    return isNull(value) ? std::string() : canonicalText(value);
}

QString typedText(std::string_view typed) {
    return QString::fromUtf8(typed.data(), qsizetype(typed.size()));
}

}  // namespace

void installLojaDisplay(RecordSet& cdsLOJA, const fw::TMessages& messages) {
    const QString before = messages.Msg(QStringLiteral("A_IDPOSOBSPED"));
    const QString after = messages.Msg(QStringLiteral("D_IDPOSOBSPED"));
    FieldProperties& order = cdsLOJA.fieldProperties("IDPOSOBSPED");
    order.displayTranslation = [=](const Value& value) {
        // Only "D" shows the after text. "A", null or any other code shows the before text.
        return (storedText(value) == "D" ? after : before).toStdString();
    };
    order.inputTranslation = [=](std::string_view typed) -> Value {
        // Typed text is compared whole and case-sensitively with the after text. Anything else,
        // including empty input, stores "A".
        return std::string(typedText(typed) == after ? "D" : "A");
    };
}

void installComandaVendaloDisplay(RecordSet& cdsCOMANDAVENDALO, const fw::TMessages& messages) {
    const QString active = messages.Msg(QStringLiteral("ATIVA"));
    const QString inactive = messages.Msg(QStringLiteral("INATIVA"));
    FieldProperties& situation = cdsCOMANDAVENDALO.fieldProperties("IDSITCOMANDAVENDALO");
    situation.displayTranslation = [=](const Value& value) {
        return (storedText(value) == "I" ? inactive : active).toStdString();
    };
    situation.inputTranslation = [=](std::string_view typed) -> Value {
        // Only an exact match with the active text stores "A". An empty or mistyped entry stores
        // "I".
        return std::string(typedText(typed) == active ? "A" : "I");
    };
}

}  // namespace vnd::screens
