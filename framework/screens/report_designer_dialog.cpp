#include "framework/screens/report_designer_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/core/dialogs.h"

namespace vnd::fw {

ReportDesignerDialog::ReportDesignerDialog(const ReportLayout& layout, QWidget* parent)
    : QDialog(parent),
      title_(new QLineEdit(layout.title, this)),
      sql_(new QPlainTextEdit(layout.sql, this)),
      columns_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("rpddPadrao"));
    title_->setObjectName(QStringLiteral("edtTitulo"));
    sql_->setObjectName(QStringLiteral("memConsulta"));
    columns_->setObjectName(QStringLiteral("memColunas"));
    setWindowTitle(QStringLiteral("Editar relatório"));
    QStringList lines;
    for (const ReportColumn& column : layout.columns) {
        lines << (column.caption.isEmpty() ? column.field : column.field + u'|' + column.caption);
    }
    columns_->setPlainText(lines.join(u'\n'));
    columns_->setPlaceholderText(QStringLiteral("CAMPO|Título, um por linha; vazio: todos"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Título:"), title_);
    form->addRow(QStringLiteral("Consulta:"), sql_);
    form->addRow(QStringLiteral("Colunas:"), columns_);
    form->addRow(buttons);
    resize(640, 480);
}

ReportLayout ReportDesignerDialog::layout() const {
    ReportLayout layout{title_->text().trimmed(), sql_->toPlainText().trimmed(), {}};
    for (const QString& line : columns_->toPlainText().split(u'\n', Qt::SkipEmptyParts)) {
        const QString field = line.section(u'|', 0, 0).trimmed();
        if (!field.isEmpty()) layout.columns.push_back({field, line.section(u'|', 1).trimmed()});
    }
    return layout;
}

void ReportDesignerDialog::accept() {
    if (title_->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Informe o título do relatório."));
        title_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace vnd::fw
