/*
 * Shows coded fields of cdsPRODUTO as texts of the message table, and turns texts back into codes.
 * translations() builds one static list of per-field tables; each pairs stored codes with message
 * keys and may add a text for unknown codes and a code for unknown texts. installProdutoDisplay
 * turns every entry into a display lambda and an input lambda on the field's properties, resolving
 * the keys to texts once, at install time. produtoShownTexts offers the same texts, in table
 * order, as a pick list.
 */
#include "screens/pargeral/product/produto_display.h"

#include <optional>
#include <string>
#include <vector>

#include "gateway/field_value.h"

namespace vnd::screens {
namespace {

// One stored code and the message key whose text shows it.
struct Shown {
    const char* stored;
    const char* key;
};

struct Translation {
    const char* field;
    std::vector<Shown> table;
    const char* otherKey;     // shown for a stored code outside the table; null: nothing
    const char* otherStored;  // stored for a text outside the table; null: the value stays
};

// Built once by an immediately invoked lambda into a function-local static. Its entries therefore
// stay in place, and translationOf can return pointers into it.
const std::vector<Translation>& translations() {
    static const std::vector<Translation> all = [] {
        std::vector<Translation> list;
        // The four S/N flags share one table. An unknown stored code shows "Não", and an unknown
        // typed text stores N.
        for (const char* flag : {"IDPESAPROD", "IDCOBTXSERV", "IDCONTROLAREFIL", "IDIMPQRCODECAT"})
            list.push_back({flag, {{"S", "Sim"}, {"N", "Não"}}, "Não", "N"});
        // No fallbacks here. An unknown code shows an empty text, and an unknown text leaves the
        // stored value unchanged.
        list.push_back({"IDSOLLOCIMP", {{"S", "Sim"}, {"N", "Não"}}, nullptr, nullptr});
        list.push_back({"IDIMPPRODUTO", {{"1", "Sim"}, {"2", "Não"}}, "Não", "2"});
        list.push_back({"IDIMPDTEMBALAGEM", {{"1", "Sim"}, {"0", "Não"}}, "Não", "0"});
        list.push_back({"IDIMPRODUVEZ", {{"N", "ImprimeA"}, {"S", "Imprime1"}}, "Imprime1", "S"});
        list.push_back({"IDUNPORCAOVND",
                        {{"0", "Grama"}, {"1", "Mililitro"}, {"2", "Unidade"}},
                        nullptr,
                        nullptr});
        list.push_back({"IDPADEMEDCASVND",
                        {{"0", "Sem Decimal"},
                         {"1", "Decimal 1/4"},
                         {"2", "Decimal 1/3"},
                         {"3", "Decimal 1/2"},
                         {"4", "Decimal 2/3"},
                         {"5", "Decimal 3/4"}},
                        nullptr,
                        nullptr});
        list.push_back({"IDTIPOMEDCASVND",
                        {{"00", "Colher sopa"},
                         {"01", "Colher cafe"},
                         {"02", "Colher cha"},
                         {"05", "Unidades"},
                         {"07", "Fatia"},
                         {"09", "Pedaco"}},
                        nullptr,
                        nullptr});
        // Mixed fallbacks: an unknown code shows nothing, yet any unknown text stores P.
        list.push_back({"IDORIGPRODPR", {{"P", "Propria"}, {"T", "Terceiros"}}, nullptr, "P"});
        list.push_back(
            {"IDTPPRODDEBCONS", {{"B", "Basico"}, {"E", "Extra"}, {"N", "Normal"}}, "Normal", "N"});
        // Read-only: shown only.
        list.push_back({"IDPRODATIV", {{"A", "Sim"}}, "Não", nullptr});
        list.push_back({"IDPRODATIVPR", {{"S", "Sim"}}, "Não", nullptr});
        return list;
    }();
    return all;
}

// Linear search by field name. Returns null for a field without a translation, which
// produtoShownTexts turns into an empty list.
const Translation* translationOf(const QString& field) {
    for (const Translation& t : translations()) {
        if (field == QLatin1String(t.field)) return &t;
    }
    return nullptr;
}

}  // namespace

void installProdutoDisplay(RecordSet& cdsPRODUTO, const fw::TMessages& messages) {
    for (const Translation& t : translations()) {
        std::vector<std::pair<std::string, std::string>> table;  // stored, shown
        for (const Shown& s : t.table) {
            table.emplace_back(s.stored, messages.Msg(QString::fromUtf8(s.key)).toStdString());
        }
        const std::string other =
            t.otherKey ? messages.Msg(QString::fromUtf8(t.otherKey)).toStdString() : std::string();
        const std::optional<std::string> otherStored =
            t.otherStored ? std::optional<std::string>(t.otherStored) : std::nullopt;
        const std::string field = t.field;
        // The input lambda keeps a pointer to the record set whose field properties hold it. It
        // reads that set's current value when a text matches nothing.
        RecordSet* set = &cdsPRODUTO;
        FieldProperties& properties = cdsPRODUTO.fieldProperties(field);
        properties.displayTranslation = [table, other](const Value& value) {
            // A null value compares as an empty code, and no table has an empty code, so null
            // shows the other text. For example, IDIMPPRODUTO stored "2" shows Msg("Não"), and
            // stored "7" also shows Msg("Não") through otherKey.
            const std::string stored = isNull(value) ? std::string() : canonicalText(value);
            for (const auto& [code, shown] : table) {
                if (code == stored) return shown;
            }
            return other;
        };
        // The typed text must equal a shown text exactly. For example, IDIMPDTEMBALAGEM typed
        // "Sim" stores "1", while any unmatched text stores "0". For IDUNPORCAOVND, an unmatched
        // text returns the field's current value, so nothing changes.
        properties.inputTranslation = [table, otherStored, set, field](std::string_view typed) {
            for (const auto& [code, shown] : table) {
                if (shown == typed) return Value{code};
            }
            if (otherStored) return Value{*otherStored};
            return set->value(set->fieldIndex(field));
        };
    }
}

QStringList produtoShownTexts(const QString& field, const fw::TMessages& messages) {
    QStringList texts;
    if (const Translation* t = translationOf(field)) {
        for (const Shown& s : t->table) texts << messages.Msg(QString::fromUtf8(s.key));
    }
    return texts;
}

}  // namespace vnd::screens
