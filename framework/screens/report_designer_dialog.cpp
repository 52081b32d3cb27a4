/*
 * A modal form that edits one report layout: the title, the query, the kind, the record heading,
 * the page-per-block flag and the column lines of report_column_lines.h. The widgets start from
 * the layout passed in, and layout() builds a new layout from their current contents. accept()
 * closes the dialog only when that build succeeds, so a caller that reads layout() after an
 * accepted exec() gets no exception for those contents.
 */
#include "framework/screens/report_designer_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <stdexcept>

#include "framework/core/dialogs.h"
#include "framework/screens/report_column_lines.h"

namespace vnd::fw {

ReportDesignerDialog::ReportDesignerDialog(const ReportLayout& layout, QWidget* parent)
    : QDialog(parent),
      title_(new QLineEdit(layout.title, this)),
      sql_(new QPlainTextEdit(layout.sql, this)),
      kind_(new QComboBox(this)),
      heading_(new QLineEdit(layout.heading, this)),
      pagePerBlock_(new QCheckBox(QStringLiteral("Uma página por registro"), this)),
      columns_(new QPlainTextEdit(columnLines(layout.columns), this)) {
    setObjectName(QStringLiteral("rpddPadrao"));
    title_->setObjectName(QStringLiteral("edtTitulo"));
    sql_->setObjectName(QStringLiteral("memConsulta"));
    kind_->setObjectName(QStringLiteral("cbbTipo"));
    heading_->setObjectName(QStringLiteral("edtCabecalho"));
    pagePerBlock_->setObjectName(QStringLiteral("chkPaginaPorRegistro"));
    columns_->setObjectName(QStringLiteral("memColunas"));
    setWindowTitle(QStringLiteral("Editar relatório"));
    // The item order defines the mapping from kind to index: 0 is Table and 1 is Record. The
    // constructor, kindChanged and layout() all rely on it.
    kind_->addItems({QStringLiteral("Tabela"), QStringLiteral("Ficha por registro")});
    kind_->setCurrentIndex(layout.kind == ReportKind::Record ? 1 : 0);
    pagePerBlock_->setChecked(layout.pagePerBlock);
    heading_->setPlaceholderText(QStringLiteral("Filial {CDFILIAL} - {NMFILIAL}"));
    columns_->setPlaceholderText(
        QStringLiteral("CAMPO|Título|secao=Seção|formato=date|sigilo=all|nome=CAMPO|"
                       "valores=S:Sim;N:Não, um por linha; vazio: todos"));
    connect(kind_, &QComboBox::currentIndexChanged, this, &ReportDesignerDialog::kindChanged);
    // The starting index was set before the connection was made, so this direct call brings the
    // enabled state in line with the starting kind.
    kindChanged();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Título:"), title_);
    form->addRow(QStringLiteral("Consulta:"), sql_);
    form->addRow(QStringLiteral("Tipo:"), kind_);
    form->addRow(QStringLiteral("Cabeçalho do registro:"), heading_);
    form->addRow(QString(), pagePerBlock_);
    form->addRow(QStringLiteral("Colunas:"), columns_);
    form->addRow(buttons);
    resize(760, 560);
}

// The heading and the flag only mean something for record layouts. When disabled they keep their
// contents, but layout() ignores them.
void ReportDesignerDialog::kindChanged() {
    const bool record = kind_->currentIndex() == 1;
    heading_->setEnabled(record);
    pagePerBlock_->setEnabled(record);
}

// For a table layout the heading and flag keep their defaults whatever the widgets hold, matching
// what the definition file writes for a table. Empty column text gives no columns, i.e. every
// column of the query.
ReportLayout ReportDesignerDialog::layout() const {
    ReportLayout layout;
    layout.title = title_->text().trimmed();
    layout.sql = sql_->toPlainText().trimmed();
    // Throws std::runtime_error from readColumnLines when a column line cannot be read.
    layout.columns = readColumnLines(columns_->toPlainText());
    if (kind_->currentIndex() == 1) {
        layout.kind = ReportKind::Record;
        layout.heading = heading_->text().trimmed();
        layout.pagePerBlock = pagePerBlock_->isChecked();
    }
    return layout;
}

void ReportDesignerDialog::accept() {
    // The title is checked here because layout() does not check it.
    if (title_->text().trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Informe o título do relatório."));
        title_->setFocus();
        return;
    }
    // The layout is built once only to catch column errors, whose message names the line.
    // Returning without calling QDialog::accept keeps the dialog open with the user's text.
    try {
        (void)layout();
    } catch (const std::runtime_error& error) {
        ShowWarning(QString::fromUtf8(error.what()));
        columns_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace vnd::fw
