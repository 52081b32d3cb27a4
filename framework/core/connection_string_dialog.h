#pragma once
// The data-link dialog: edits a connection string field by field (a table of keys and values,
// rows added and removed freely) or as raw text; the two pages show the same string.

#include <QDialog>

class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace vnd::fw {

class ConnectionStringDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectionStringDialog(const QString& connectionString, QWidget* parent = nullptr);

    // The string as edited on the page shown.
    QString connectionString() const;

    QTableWidget* fieldTable() const { return fields_; }
    QPlainTextEdit* rawEdit() const { return raw_; }
    QTabWidget* pages() const { return pages_; }

private:
    void showFields(const QString& connectionString);
    QString fieldsText() const;
    void addRow();
    void removeCurrentRow();

    QTabWidget* pages_;
    QTableWidget* fields_;
    QPlainTextEdit* raw_;
};

}  // namespace vnd::fw
