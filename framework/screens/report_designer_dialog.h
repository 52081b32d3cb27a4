#pragma once
// The layout designer of the report screen (rpddPadrao): the layout's title, its query, its
// kind (table or record, with the block heading and a page per block) and its columns, one a
// line (report_column_lines.h). OK is refused, naming the cause, while the title is blank or a
// column line cannot be read.

#include <QDialog>

#include "framework/screens/report_definition.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vnd::fw {

class ReportDesignerDialog : public QDialog {
    Q_OBJECT
public:
    ReportDesignerDialog(const ReportLayout& layout, QWidget* parent = nullptr);

    // The layout as the dialog shows it now; throws std::runtime_error (Portuguese) when a
    // column line cannot be read.
    ReportLayout layout() const;

    void accept() override;

private:
    void kindChanged();

    QLineEdit* title_;
    QPlainTextEdit* sql_;
    QComboBox* kind_;
    QLineEdit* heading_;
    QCheckBox* pagePerBlock_;
    QPlainTextEdit* columns_;
};

}  // namespace vnd::fw
