#pragma once
// The layout designer of the report screen (rpddPadrao): the layout's title, its query and its
// columns, one a line as "FIELD" or "FIELD|Caption". OK is refused while the title is blank.

#include <QDialog>

#include "framework/screens/report_definition.h"

class QLineEdit;
class QPlainTextEdit;

namespace vnd::fw {

class ReportDesignerDialog : public QDialog {
    Q_OBJECT
public:
    ReportDesignerDialog(const ReportLayout& layout, QWidget* parent = nullptr);

    // The layout as the dialog shows it now.
    ReportLayout layout() const;

    void accept() override;

private:
    QLineEdit* title_;
    QPlainTextEdit* sql_;
    QPlainTextEdit* columns_;
};

}  // namespace vnd::fw
