/*
 * Builds the search-list dialog. The source model sits behind a case-insensitive
 * QSortFilterProxyModel that the table view shows. The filter line, and the column combo in the
 * extended style, drive applyFilter, which reapplies the filter and makes the first shown row
 * current again. OK and Enter in the filter line accept only when a row is current, while a double
 * click accepts at once. currentRow maps the view's current index back to a source row, so callers
 * get list rows whatever the filtering or sorting.
 */
#include "framework/core/search_list_dialog.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vnd::fw {

SearchListDialog::SearchListDialog(const QAbstractItemModel& list, const QString& title,
                                   SearchStyle style, QWidget* parent)
    : QDialog(parent),
      proxy_(new QSortFilterProxyModel(this)),
      filter_(new QLineEdit(this)),
      view_(new QTableView(this)) {
    setWindowTitle(title);
    // The proxy only reads the list; the view is read-only.
    proxy_->setSourceModel(const_cast<QAbstractItemModel*>(&list));
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Key column -1 matches the text in any column.
    proxy_->setFilterKeyColumn(-1);

    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Localizar:"), this));
    filterRow->addWidget(filter_, 1);
    if (style == SearchStyle::Extended) {
        column_ = new QComboBox(this);
        // The item data -1 stands for all columns and is passed as-is to setFilterKeyColumn in
        // applyFilter.
        column_->addItem(QStringLiteral("Todas as colunas"), -1);
        for (int c = 0; c < list.columnCount(); ++c) {
            column_->addItem(list.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), c);
        }
        filterRow->addWidget(new QLabel(QStringLiteral("em"), this));
        filterRow->addWidget(column_);
        connect(column_, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    }

    view_->setModel(proxy_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSortingEnabled(true);
    // Sorting on column -1 keeps the source order until the user clicks a header.
    view_->sortByColumn(-1, Qt::AscendingOrder);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->resizeColumnsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK closes only when a row is current, so an accepted dialog always has a row to report.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (currentRow()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(view_, &QTableView::doubleClicked, this, [this] { accept(); });
    connect(filter_, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        if (currentRow()) accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(view_, 1);
    layout->addWidget(buttons);
    resize(640, 420);
    // The first row starts current, so Enter picks it without any navigation.
    selectFirstRow();
    filter_->setFocus();
}

void SearchListDialog::applyFilter() {
    // In the simple style column_ is null and the filter covers every column.
    proxy_->setFilterKeyColumn(column_ ? column_->currentData().toInt() : -1);
    proxy_->setFilterFixedString(filter_->text());
    selectFirstRow();
}

void SearchListDialog::selectFirstRow() {
    // When the filter hides every row there is nothing to select.
    if (proxy_->rowCount() > 0) view_->selectRow(0);
}

std::optional<int> SearchListDialog::currentRow() const {
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (!current.isValid()) return std::nullopt;
    // If the filter shows only source rows 3 and 7, view row 1 maps to list row 7.
    return proxy_->mapToSource(current).row();
}

}  // namespace vnd::fw
