#include "host/report_pictures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QToolButton>
#include <memory>
#include <utility>

#include "framework/screens/dados_ger_rel.h"
#include "framework/screens/paged_report.h"
#include "framework/screens/report_devices.h"

namespace vnd::host {
namespace {

// Resolution of the page pictures: A4 at 120 dpi is 992 × 1403 pixels, readable at full size.
constexpr int kPageDpi = 120;

// The first page of a document as it prints: laid out on a PDF printer of the picture's
// resolution and the reports' sheet, and painted on a white image of the whole sheet inside its
// margins.
QImage firstPage(const fw::ReportDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kPageDpi);
    printer.setPageLayout(fw::reportPageLayout());
    const QPageLayout layout = printer.pageLayout();
    QImage image(layout.fullRectPixels(kPageDpi).size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(kPageDpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    const fw::PagedReport report(document, printer);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(layout.paintRectPixels(kPageDpi).topLeft());
    report.paintPage(painter, 1);
    return image;
}

// Devices that keep a picture of the first page of each previewed document and refuse every
// other action, which an unattended run cannot answer.
class FirstPageDevices : public fw::ReportDevices {
public:
    QImage takePage() { return std::exchange(page_, QImage()); }

    bool print(fw::ReportDocument&, QWidget*) override { return false; }
    void preview(fw::ReportDocument& document, QWidget*) override { page_ = firstPage(document); }
    std::optional<QString> saveFileName(const QString&, QWidget*) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&, QWidget*) override { return {}; }
    bool editLayout(fw::ReportLayout&, QWidget*) override { return false; }

private:
    QImage page_;
};

void save(const QImage& image, const QString& name, const QDir& directory, PicturesResult& result) {
    const QString file = directory.filePath(name + QStringLiteral(".png"));
    if (image.isNull()) {
        result.failures.append(name + QStringLiteral(": nada foi desenhado."));
    } else if (!image.save(file, "PNG")) {
        result.failures.append(name + QStringLiteral(": não foi possível gravar ") + file);
    } else {
        result.written.append(file);
    }
}

}  // namespace

PicturesResult writeReportPictures(fw::TfrmDadosGerRel& screen, const QDir& directory,
                                   const std::function<QStringList()>& problems) {
    PicturesResult result;
    const QString name = screen.objectName();
    QApplication::processEvents();
    for (const QString& problem : problems())
        result.failures.append(name + QStringLiteral(": ") + problem);
    save(screen.grab().toImage(), name, directory, result);

    auto devices = std::make_shared<FirstPageDevices>();
    const std::shared_ptr<fw::ReportDevices> previous = fw::setReportDevices(devices);
    for (int layout = 0; layout < screen.cbbReportNames->count(); ++layout) {
        const QString page = name + u'-' + fileNamePart(screen.cbbReportNames->itemText(layout));
        screen.cbbReportNames->setCurrentIndex(layout);
        QApplication::processEvents();
        screen.sbtPreview->click();
        QApplication::processEvents();
        const QStringList raised = problems();
        for (const QString& problem : raised)
            result.failures.append(page + QStringLiteral(": ") + problem);
        save(devices->takePage(), page, directory, result);
    }
    fw::setReportDevices(previous);
    if (screen.cbbReportNames->count() == 0) {
        result.failures.append(name + QStringLiteral(": o relatório não tem leiautes."));
    }
    return result;
}

}  // namespace vnd::host
