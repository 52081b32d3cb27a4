#pragma once
// The search and multi-select lists opened from code, over any item model that follows
// model_roles.h (a record set's model, a lookup query's model).

#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemModel;

namespace vnd::fw {

// Shows the list titled with the text before "|"; an empty list shows the text after "|"
// instead. Returns the row picked, none when the list was empty or the user cancelled.
std::optional<int> Pesquisar(const QAbstractItemModel& list, const QString& titleAndEmptyText);
// The same with the extended list, which lets the user choose the column to filter on.
std::optional<int> Pesquisar_Plus(const QAbstractItemModel& list, const QString& titleAndEmptyText);

// Separator of key lists: "_0001_0002_" holds the keys 0001 and 0002.
inline constexpr QChar KeyListSeparator = u'_';

// Lets the user mark several rows and writes their keys (the stored values of `keyField`) to
// `keys` as one leading separator and each key followed by the separator. Returns false and
// leaves `keys` unchanged when the user cancels; confirming with no row marked empties `keys`.
// An empty list shows "Não há registros para seleção." and returns false.
bool PesquisaLista(const QAbstractItemModel& list, const QString& keyField, const QString& title,
                   QString& keys);

// The key list of the given keys, as PesquisaLista writes it; empty for no key.
QString keyList(const QStringList& keys);

}  // namespace vnd::fw
