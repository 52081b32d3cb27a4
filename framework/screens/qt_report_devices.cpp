/*
 * Implements the report devices with Qt's standard dialogs. Printing and preview both use a
 * high-resolution QPrinter set to the shared A4 layout and paint through PagedReport. The file and
 * text prompts turn a cancelled dialog into an empty optional. Layout editing copies the
 * designer's layout back only when the user confirms with OK.
 */
#include "framework/screens/qt_report_devices.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include "framework/screens/paged_report.h"
#include "framework/screens/report_designer_dialog.h"

namespace vnd::fw {

bool QtReportDevices::print(ReportDocument& document, QWidget* screen) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setPageLayout(reportPageLayout());
    QPrintDialog dialog(&printer, screen);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The report is laid out only after the dialog is accepted, because the chosen printer's
    // resolution decides the layout. A temporary is enough, since print() finishes before the
    // temporary is destroyed.
    PagedReport(document, printer).print();
    return true;
}

void QtReportDevices::preview(ReportDocument& document, QWidget* screen) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    printer.setPageLayout(reportPageLayout());
    QPrintPreviewDialog dialog(&printer, screen);
    dialog.setWindowTitle(QStringLiteral("Visualizar impressão"));
    // Each repaint request lays the document out again on the preview's printer. The captured
    // reference stays valid because exec() blocks until the dialog closes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) { PagedReport(document, *target).print(); });
    dialog.exec();
}

std::optional<QString> QtReportDevices::saveFileName(const QString& suggested, QWidget* screen) {
    const QString chosen = QFileDialog::getSaveFileName(
        screen, QStringLiteral("Salvar relatório como"), QDir::home().filePath(suggested),
        QStringLiteral("PDF (*.pdf);;Página HTML (*.html);;Documento OpenDocument (*.odt);;"
                       "Texto (*.txt)"));
    // An empty name means the dialog was cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtReportDevices::askText(const QString& caption, const QString& prompt,
                                                QWidget* screen) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(screen, caption, prompt, QLineEdit::Normal, {}, &accepted);
    // The flag tells a cancelled dialog apart from an accepted empty text, so an empty string can
    // still be returned.
    if (!accepted) return std::nullopt;
    return text;
}

bool QtReportDevices::editLayout(ReportLayout& layout, QWidget* screen) {
    ReportDesignerDialog designer(layout, screen);
    if (designer.exec() != QDialog::Accepted) return false;
    // The designer's accept() closes the dialog only after layout() has succeeded on the same
    // contents.
    layout = designer.layout();
    return true;
}

}  // namespace vnd::fw
