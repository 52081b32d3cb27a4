#pragma once
// The search list: the rows of a model in a table, narrowed as the user types in the filter
// line (by the text of any column, or of the column chosen in the extended list). Enter or a
// double click picks the current row; the first row starts current.

#include <QDialog>
#include <optional>

#include "framework/core/dialogs.h"

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;

namespace vnd::fw {

class SearchListDialog : public QDialog {
    Q_OBJECT
public:
    SearchListDialog(const QAbstractItemModel& list, const QString& title, SearchStyle style,
                     QWidget* parent = nullptr);

    QLineEdit* filterEdit() const { return filter_; }
    // Null for the simple list.
    QComboBox* columnChooser() const { return column_; }
    QTableView* view() const { return view_; }
    // The row of the list (not of the filtered view) that is current; none when no row is.
    std::optional<int> currentRow() const;

private:
    void applyFilter();
    void selectFirstRow();

    QSortFilterProxyModel* proxy_;
    QLineEdit* filter_;
    QComboBox* column_ = nullptr;
    QTableView* view_;
};

}  // namespace vnd::fw
