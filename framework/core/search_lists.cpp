/*
 * Wraps the dialog service in the calls the screens use. The search helper splits "title|empty
 * text" and, for an empty list, shows a message instead of the dialog. PesquisaLista checks the
 * key field, opens the multi-select list and writes the stored keys of the marked rows as a
 * separator-framed list built by keyList.
 */
#include "framework/core/search_lists.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <stdexcept>

#include "framework/core/dialogs.h"
#include "framework/core/model_roles.h"

namespace vnd::fw {

namespace {

std::optional<int> search(const QAbstractItemModel& list, const QString& titleAndEmptyText,
                          SearchStyle style) {
    // "Clientes|Nenhum cliente" gives the title "Clientes" and the empty text "Nenhum cliente".
    // With no "|" the empty text is empty and the title is shown instead; "a|b|c" gives the empty
    // text "b|c".
    const QString title = titleAndEmptyText.section(u'|', 0, 0);
    const QString emptyText = titleAndEmptyText.section(u'|', 1);
    if (list.rowCount() == 0) {
        dialogs().message(emptyText.isEmpty() ? title : emptyText, DialogType::Information, mbOK,
                          0);
        return std::nullopt;
    }
    return dialogs().searchList(list, title, style);
}

}  // namespace

std::optional<int> Pesquisar(const QAbstractItemModel& list, const QString& titleAndEmptyText) {
    return search(list, titleAndEmptyText, SearchStyle::Simple);
}

std::optional<int> Pesquisar_Plus(const QAbstractItemModel& list,
                                  const QString& titleAndEmptyText) {
    return search(list, titleAndEmptyText, SearchStyle::Extended);
}

bool PesquisaLista(const QAbstractItemModel& list, const QString& keyField, const QString& title,
                   QString& keys) {
    const int keyColumn = fieldColumn(list, keyField);
    // The field is checked before the row count, so a wrong field name throws even for an empty
    // list.
    if (keyColumn < 0) {
        throw std::invalid_argument("A lista de seleção não tem o campo " + keyField.toStdString() +
                                    ".");
    }
    if (list.rowCount() == 0) {
        dialogs().message(QStringLiteral("Não há registros para seleção."), DialogType::Information,
                          mbOK, 0);
        return false;
    }
    std::optional<std::vector<int>> rows = dialogs().multiSelectList(list, title);
    // A cancel returns before keys is touched.
    if (!rows) return false;
    QStringList picked;
    // Rows index the list itself, not the filtered view, and the stored value is read, not the
    // displayed one.
    for (int row : *rows) picked << list.index(row, keyColumn).data(Qt::EditRole).toString();
    keys = keyList(picked);
    return true;
}

QString keyList(const QStringList& keys) {
    if (keys.isEmpty()) return {};
    // The keys {"0001","0002"} give "_0001_0002_".
    QString text(KeyListSeparator);
    for (const QString& key : keys) text += key + KeyListSeparator;
    return text;
}

}  // namespace vnd::fw
