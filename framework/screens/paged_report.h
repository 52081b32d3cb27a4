#pragma once
// A report laid out on the pages of a printer, a print preview or a PDF: every page has a
// header (the layout's title; the date and time of the report and the operator who ran it)
// and the footer "Página n de m".

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <memory>

#include "framework/screens/report_document.h"

class QPagedPaintDevice;
class QPainter;

namespace vnd::fw {

class PagedReport {
public:
    // Lays the document out on the device's pages; `device` must outlive this object.
    PagedReport(const ReportDocument& document, QPagedPaintDevice& device);
    ~PagedReport();

    int pageCount() const { return pageCount_; }
    // The page (from 1) on which the first paragraph starting with `text` begins; 0 when no
    // paragraph does.
    int pageOf(const QString& text) const;
    // Paints every page on the device.
    void print();
    // Paints one page (from 1) with `painter`, whose device has the resolution of the layout's
    // device and is translated to the page's printable area: a picture of the page as it prints.
    void paintPage(QPainter& painter, int page) const;

private:
    void paintHeader(QPainter& painter) const;
    void paintFooter(QPainter& painter, int page) const;

    const ReportDocument& document_;
    QPagedPaintDevice& device_;
    std::unique_ptr<QTextDocument> laidOut_;
    QRectF body_;  // the part of a page the text fills, below the header
    double footerHeight_ = 0;
    int pageCount_ = 0;
};

// "Página n de m".
QString pageFooterText(int page, int count);

// The sheet every report is laid out on, whatever the device: A4 portrait with margins of
// 15 mm, so that the preview shows the pages as the printer and the PDF file give them.
QPageLayout reportPageLayout();

}  // namespace vnd::fw
