#pragma once
// The multi-select list: the rows of a model in a table with a check box in front of each,
// narrowed by a filter line (marks of rows hidden by the filter are kept), with buttons that
// mark every row shown or unmark all. A click on a row or on its
// check box, or Space, toggles its mark.

#include <QDialog>
#include <vector>

class QAbstractItemModel;
class QLineEdit;
class QTableView;

namespace vnd::fw {

class MultiSelectDialog : public QDialog {
    Q_OBJECT
public:
    MultiSelectDialog(const QAbstractItemModel& list, const QString& title,
                      QWidget* parent = nullptr);

    QLineEdit* filterEdit() const { return filter_; }
    QTableView* view() const { return view_; }
    void markAllShown();
    void unmarkAll();
    // Marks or unmarks a row of the view.
    void toggleShownRow(int viewRow);
    // Rows of the list (not of the filtered view) marked, in list order.
    std::vector<int> markedRows() const;

private:
    class MarkingProxy;
    MarkingProxy* proxy_;
    QLineEdit* filter_;
    QTableView* view_;
};

}  // namespace vnd::fw
