/*
 * Saves a report document in the format its suffix names. HTML and plain text are the document's
 * own texts in UTF-8. ODT goes through Qt's OpenDocument writer, and PDF through PagedReport over
 * a QPdfWriter with the report page layout. All of them are built in memory first, then written
 * through QSaveFile, so the target changes only when the whole file was written.
 */
#include "framework/screens/report_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <stdexcept>

#include "framework/screens/paged_report.h"

namespace vnd::fw {
namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o relatório em \"%1\": %2.")
                                 .arg(path, why)
                                 .toStdString());
}

// The bytes of the file in the format of the suffix.
QByteArray contentsOf(const ReportDocument& document, const QString& suffix, const QString& path) {
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) {
        return document.toHtml().toUtf8();
    }
    if (suffix == QLatin1String("txt")) return document.toPlainText().toUtf8();
    // PDF and ODT are rendered into this in-memory buffer. An unknown suffix throws here, before
    // any file is opened.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (suffix == QLatin1String("pdf")) {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(document.title);
        pdf.setPageLayout(reportPageLayout());
        PagedReport(document, pdf).print();
    } else if (suffix == QLatin1String("odt")) {
        QTextDocumentWriter writer(&buffer, QByteArrayLiteral("odf"));
        if (!writer.write(&document))
            cannotWrite(path, QStringLiteral("falha no formato OpenDocument"));
    } else {
        cannotWrite(path, QStringLiteral("use a extensão .pdf, .html, .odt ou .txt"));
    }
    buffer.close();
    return bytes;
}

}  // namespace

void saveReportFile(const ReportDocument& document, const QString& path) {
    // The suffix is lower-cased, so "Relatorio.PDF" is saved as a PDF.
    const QByteArray bytes = contentsOf(document, QFileInfo(path).suffix().toLower(), path);
    QSaveFile file(path);
    // commit replaces the target only after every byte was written; any failure throws with the
    // file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        cannotWrite(path, file.errorString());
    }
}

}  // namespace vnd::fw
