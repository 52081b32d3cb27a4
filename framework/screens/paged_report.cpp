/*
 * Lays a copy of the report document out in slices the size of the page body and paints each slice
 * between a header and a footer. The constructor measures the header and footer from the default
 * font's line spacing on the device, sizes the body between them and counts the pages once.
 * paintPage then shifts the painter up by whole body heights, so page n shows the n-th slice.
 * pageOf divides by the same height, so it agrees with the painted pages.
 */
#include "framework/screens/paged_report.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>

namespace vnd::fw {

QString pageFooterText(int page, int count) {
    return QStringLiteral("Página %1 de %2").arg(page).arg(count);
}

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

// The clone is laid out against the device, so font metrics and page breaks follow the device's
// resolution and the caller's document is left untouched. The caller's document must outlive this
// object, because the header reads its title, date and operator. For example, a line spacing of
// 100 device units gives a header of 250 and a footer of 200, and a device height of 3000 then
// leaves a body of 2550.
PagedReport::PagedReport(const ReportDocument& document, QPagedPaintDevice& device)
    : document_(document), device_(device), laidOut_(document.clone()) {
    laidOut_->documentLayout()->setPaintDevice(&device_);
    QTextFrameFormat frame = laidOut_->rootFrame()->frameFormat();
    // A zero root-frame margin makes the text start at the top edge of the body, so each slice
    // begins exactly at a multiple of the body height.
    frame.setMargin(0);
    laidOut_->rootFrame()->setFrameFormat(frame);
    const double line = QFontMetricsF(laidOut_->defaultFont(), &device_).lineSpacing();
    const double headerHeight = 2.5 * line;
    footerHeight_ = 2 * line;
    body_ =
        QRectF(0, headerHeight, device_.width(), device_.height() - headerHeight - footerHeight_);
    laidOut_->setPageSize(body_.size());
    // The count is taken once here and is not recomputed later.
    pageCount_ = laidOut_->pageCount();
}

PagedReport::~PagedReport() = default;

// Walks the paragraphs in order and stops at the first match, so an empty text matches the first
// paragraph. A paragraph whose top is at 5200 with a body height of 2550 gives int(2.04) + 1 =
// page 3.
int PagedReport::pageOf(const QString& text) const {
    for (QTextBlock block = laidOut_->begin(); block.isValid(); block = block.next()) {
        if (!block.text().startsWith(text)) continue;
        const double top = laidOut_->documentLayout()->blockBoundingRect(block).top();
        return int(top / body_.height()) + 1;
    }
    return 0;
}

void PagedReport::paintHeader(QPainter& painter) const {
    const double width = body_.width();
    // The title and the date/operator text share one line that takes 60% of the header's height,
    // e.g. 150 of 250, with a rule drawn under it.
    const QRectF line(0, 0, width, body_.top() * 0.6);
    QFont bold = laidOut_->defaultFont();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, document_.title);
    painter.setFont(laidOut_->defaultFont());
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                     document_.printedAt + QStringLiteral("  ") + document_.operatorName);
    painter.drawLine(QPointF(0, line.bottom()), QPointF(width, line.bottom()));
}

void PagedReport::paintFooter(QPainter& painter, int page) const {
    const QRectF footer(0, body_.bottom(), body_.width(), footerHeight_);
    painter.setFont(laidOut_->defaultFont());
    // The rule sits 20% of the footer's height below the body, and the page text is aligned to the
    // footer's bottom edge.
    painter.drawLine(footer.topLeft() + QPointF(0, footerHeight_ * 0.2),
                     footer.topRight() + QPointF(0, footerHeight_ * 0.2));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom, pageFooterText(page, pageCount_));
}

void PagedReport::paintPage(QPainter& painter, int page) const {
    // The header is painted before the translation, in page coordinates. restore() comes before
    // the footer so that the footer is also painted in page coordinates.
    paintHeader(painter);
    painter.save();
    painter.translate(body_.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), body_.size()));
    const double offset = (page - 1) * body_.height();
    painter.translate(0, -offset);
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip is in document coordinates, so only the lines of this page's slice are drawn.
    context.clip = QRectF(0, offset, body_.width(), body_.height());
    laidOut_->documentLayout()->draw(&painter, context);
    painter.restore();
    paintFooter(painter, page);
}

void PagedReport::print() {
    QPainter painter(&device_);
    for (int page = 1; page <= pageCount_; ++page) {
        // A new page is started only between pages, so no blank sheet comes before the first page.
        if (page > 1) device_.newPage();
        paintPage(painter, page);
    }
}

}  // namespace vnd::fw
