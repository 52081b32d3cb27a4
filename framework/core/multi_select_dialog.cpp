/*
 * Shows a list in which the user marks several rows. A filter box narrows the rows through a
 * QSortFilterProxyModel, and that proxy also keeps the marks as a set of rows of the source list.
 * Because the marks are stored by source row, they survive changes of the filter. Clicks on rows,
 * the check boxes and the two buttons all change marks through the proxy, and markedRows returns
 * the marks in list order.
 */
#include "framework/core/multi_select_dialog.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace vnd::fw {

// The filtered rows with a check box in the first column, marked by row of the list.
class MultiSelectDialog::MarkingProxy : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        // The check state is computed from the mark set for column 0 only; the list itself holds
        // no check state.
        if (role == Qt::CheckStateRole && index.column() == 0) {
            return marked_.contains(mapToSource(index).row()) ? Qt::Checked : Qt::Unchecked;
        }
        return QSortFilterProxyModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // Editing is removed from every cell; only column 0 gets a user check box.
        Qt::ItemFlags flags = QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
        return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // Only check-state changes on column 0 are taken; anything else reports false.
        if (role != Qt::CheckStateRole || index.column() != 0) return false;
        setMark(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
        return true;
    }

    void setMark(int viewRow, bool mark) {
        // The view row is mapped to its source row before it is stored. With the filter showing
        // source rows 3 and 7, view row 1 marks row 7.
        const int row = mapToSource(index(viewRow, 0)).row();
        if (mark) {
            marked_.insert(row);
        } else {
            marked_.remove(row);
        }
        // Only the check cell of that one row is announced as changed.
        emit dataChanged(index(viewRow, 0), index(viewRow, 0), {Qt::CheckStateRole});
    }

    bool isMarked(int viewRow) const {
        return marked_.contains(mapToSource(index(viewRow, 0)).row());
    }

    void unmarkAll() {
        // Clearing also affects rows hidden by the filter, so the whole model is reset rather than
        // single cells announced.
        beginResetModel();
        marked_.clear();
        endResetModel();
    }

    const QSet<int>& marked() const { return marked_; }

private:
    QSet<int> marked_;
};

MultiSelectDialog::MultiSelectDialog(const QAbstractItemModel& list, const QString& title,
                                     QWidget* parent)
    : QDialog(parent),
      proxy_(new MarkingProxy(this)),
      filter_(new QLineEdit(this)),
      view_(new QTableView(this)) {
    setWindowTitle(title);
    // The proxy only reads the list; the view is read-only.
    proxy_->setSourceModel(const_cast<QAbstractItemModel*>(&list));
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Column -1 makes the filter look at every column. setFilterFixedString takes the typed text
    // literally, not as a pattern.
    proxy_->setFilterKeyColumn(-1);
    connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);

    view_->setModel(proxy_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Single selection only: the marks, not the selection, make up the result.
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->resizeColumnsToContents();

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Localizar:"), this));
    filterRow->addWidget(filter_, 1);
    auto* markAll = new QPushButton(QStringLiteral("Marcar todos"), this);
    auto* unmark = new QPushButton(QStringLiteral("Desmarcar todos"), this);
    connect(markAll, &QPushButton::clicked, this, &MultiSelectDialog::markAllShown);
    connect(unmark, &QPushButton::clicked, this, &MultiSelectDialog::unmarkAll);
    filterRow->addWidget(markAll);
    filterRow->addWidget(unmark);

    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Clicks on column 0 are left to its check box, so a click there does not toggle the mark
        // a second time.
        if (index.column() != 0) toggleShownRow(index.row());
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);
    resize(640, 420);
    filter_->setFocus();
}

void MultiSelectDialog::markAllShown() {
    // Marks only the rows the filter shows; marks on hidden rows are kept as they are.
    for (int row = 0; row < proxy_->rowCount(); ++row) proxy_->setMark(row, true);
}

// Unlike markAllShown, this also clears marks on rows hidden by the filter.
void MultiSelectDialog::unmarkAll() { proxy_->unmarkAll(); }

void MultiSelectDialog::toggleShownRow(int viewRow) {
    // The row comes from a click, so it is checked against the rows currently shown.
    if (viewRow >= 0 && viewRow < proxy_->rowCount()) {
        proxy_->setMark(viewRow, !proxy_->isMarked(viewRow));
    }
}

std::vector<int> MultiSelectDialog::markedRows() const {
    // A QSet has no order; sorting gives the rows in list order.
    std::vector<int> rows(proxy_->marked().begin(), proxy_->marked().end());
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace vnd::fw
