/*
 * Holds a connection string in a dialog with two tabs, a key/value table and a plain-text edit,
 * kept in step by the tab-change handler. Leaving the table composes its rows into text, and
 * leaving the text parses it back into rows. connectionString reads whichever page is current.
 * Rows with a blank key are dropped when composing.
 */
#include "framework/core/connection_string_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framework/core/connection_string.h"

namespace vnd::fw {

namespace {

enum Page { FieldsPage = 0, RawPage = 1 };

}  // namespace

ConnectionStringDialog::ConnectionStringDialog(const QString& connectionString, QWidget* parent)
    : QDialog(parent),
      pages_(new QTabWidget(this)),
      fields_(new QTableWidget(0, 2, this)),
      raw_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Propriedades da conexão"));
    fields_->setHorizontalHeaderLabels({QStringLiteral("Propriedade"), QStringLiteral("Valor")});
    fields_->horizontalHeader()->setStretchLastSection(true);
    fields_->verticalHeader()->hide();

    auto* fieldsPage = new QWidget(this);
    auto* add = new QPushButton(QStringLiteral("Incluir"), fieldsPage);
    auto* remove = new QPushButton(QStringLiteral("Excluir"), fieldsPage);
    connect(add, &QPushButton::clicked, this, &ConnectionStringDialog::addRow);
    connect(remove, &QPushButton::clicked, this, &ConnectionStringDialog::removeCurrentRow);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    auto* fieldsLayout = new QVBoxLayout(fieldsPage);
    fieldsLayout->addWidget(fields_, 1);
    fieldsLayout->addLayout(rowButtons);

    pages_->addTab(fieldsPage, QStringLiteral("Propriedades"));
    pages_->addTab(raw_, QStringLiteral("Texto"));
    // Switching pages carries the string over, so both always show the same connection.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == RawPage) {
            raw_->setPlainText(fieldsText());
        } else {
            // The parse replaces every row, so table edits survive only because they were composed
            // into the text on the way out.
            showFields(raw_->toPlainText());
        }
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addWidget(buttons);
    resize(560, 400);

    // currentChanged fires only on a switch, so both pages are filled here; the text page shows
    // the string exactly as given, not recomposed.
    showFields(connectionString);
    raw_->setPlainText(connectionString);
}

QString ConnectionStringDialog::connectionString() const {
    // simplified() folds line breaks and runs of blanks into single spaces everywhere, including
    // inside quoted values.
    return pages_->currentIndex() == RawPage ? raw_->toPlainText().simplified() : fieldsText();
}

void ConnectionStringDialog::showFields(const QString& connectionString) {
    const ConnectionPairs pairs = parseConnectionString(connectionString);
    // Clearing the row count deletes the old rows and their items before the parsed pairs are
    // added.
    fields_->setRowCount(0);
    for (const auto& [key, value] : pairs) {
        const int row = fields_->rowCount();
        fields_->insertRow(row);
        fields_->setItem(row, 0, new QTableWidgetItem(key));
        fields_->setItem(row, 1, new QTableWidgetItem(value));
    }
}

QString ConnectionStringDialog::fieldsText() const {
    ConnectionPairs pairs;
    for (int row = 0; row < fields_->rowCount(); ++row) {
        const QTableWidgetItem* key = fields_->item(row, 0);
        const QTableWidgetItem* value = fields_->item(row, 1);
        // A row without a key item, or with a blank key, is skipped; a missing value item gives an
        // empty value.
        if (key == nullptr || key->text().trimmed().isEmpty()) continue;
        pairs.append({key->text(), value ? value->text() : QString()});
    }
    return composeConnectionString(pairs);
}

void ConnectionStringDialog::addRow() {
    const int row = fields_->rowCount();
    fields_->insertRow(row);
    // Both cells get items at once, so editItem has something to open and fieldsText finds the
    // key.
    fields_->setItem(row, 0, new QTableWidgetItem);
    fields_->setItem(row, 1, new QTableWidgetItem);
    fields_->setCurrentCell(row, 0);
    fields_->editItem(fields_->item(row, 0));
}

void ConnectionStringDialog::removeCurrentRow() {
    // currentRow is -1 when no row is current, and then nothing is removed.
    if (fields_->currentRow() >= 0) fields_->removeRow(fields_->currentRow());
}

}  // namespace vnd::fw
