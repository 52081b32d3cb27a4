#include "label_layout_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/lookup/tab_page.h"

namespace vnd::testing {
namespace {

QString describe(const QLabel& label) {
    return QStringLiteral("%1 (\"%2\")").arg(label.objectName(), label.text());
}

// Where the label draws its text, in its own coordinates: the size its text needs, placed in
// its contents by its alignment. Wider or taller than the contents when the text is cut.
QRect textRect(const QLabel& label) {
    const QRect contents =
        label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(),
                                      -label.margin());
    const int chromeWidth = label.width() - contents.width();
    const int chromeHeight = label.height() - contents.height();
    QSize text;
    if (label.wordWrap()) {
        text = QSize(contents.width(), label.heightForWidth(label.width()) - chromeHeight);
    } else {
        text = label.sizeHint() - QSize(chromeWidth, chromeHeight);
    }
    const Qt::Alignment align = label.alignment();
    int x = contents.left();
    if (align & Qt::AlignRight) x = contents.right() + 1 - text.width();
    if (align & Qt::AlignHCenter) x = contents.left() + (contents.width() - text.width()) / 2;
    int y = contents.top() + (contents.height() - text.height()) / 2;
    if (align & Qt::AlignTop) y = contents.top();
    if (align & Qt::AlignBottom) y = contents.bottom() + 1 - text.height();
    return {QPoint(x, y), text};
}

// The scroll area whose content `widget` is, if it is one.
const QAbstractScrollArea* scrolledBy(const QWidget& widget) {
    const QWidget* viewport = widget.parentWidget();
    if (!viewport) return nullptr;
    auto* area = qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget());
    return area && area->viewport() == viewport ? area : nullptr;
}

// Why the text is not shown whole, or nothing.
std::optional<QString> cut(const QLabel& label, const QRect& text) {
    const QRect contents = label.contentsRect();
    if (text.width() > contents.width() || text.height() > contents.height()) {
        return QStringLiteral("needs %1×%2 px and has %3×%4")
            .arg(text.width())
            .arg(text.height())
            .arg(contents.width())
            .arg(contents.height());
    }
    QRect shown = text;
    const QWidget* holder = &label;
    while (holder->parentWidget() && !holder->isWindow()) {
        shown.translate(holder->pos());
        const QWidget* container = holder->parentWidget();
        if (const QAbstractScrollArea* area = scrolledBy(*holder)) {
            if (shown.left() < 0 || shown.right() >= area->viewport()->width()) {
                return QStringLiteral("lies across the edge of %1").arg(area->objectName());
            }
            // Down the page it scrolls; what follows checks the span across.
            shown = QRect(shown.left(), 0, shown.width(), 1);
            shown.translate(area->viewport()->mapTo(area, QPoint(0, 0)));
            holder = area;
            continue;
        }
        if (!container->rect().contains(shown)) {
            return QStringLiteral("lies across the edge of %1").arg(container->objectName());
        }
        holder = container;
    }
    return std::nullopt;
}

// A control a label can name: what the user types into, picks or ticks, or a grid. The
// parts that Qt builds inside a control (a spin box's edit, a tab bar's arrows) are not.
bool namable(const QWidget& widget) {
    if (widget.objectName().isEmpty() || widget.objectName().startsWith(QLatin1String("qt_"))) {
        return false;
    }
    const QWidget* parent = widget.parentWidget();
    if (qobject_cast<const QTabBar*>(parent) || qobject_cast<const QComboBox*>(parent) ||
        qobject_cast<const QAbstractSpinBox*>(parent)) {
        return false;
    }
    return qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QTextEdit*>(&widget) ||
           qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget);
}

QRect globalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

int gapBetween(const QRect& a, const QRect& b) {
    const int across = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int down = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return static_cast<int>(std::lround(std::hypot(across, down)));
}

bool sameRow(const QRect& text, const QRect& control) {
    const int middle = text.center().y();
    return (middle >= control.top() && middle <= control.bottom()) ||
           (control.center().y() >= text.top() && control.center().y() <= text.bottom());
}

// The control the label names: its buddy, or the nearest shown control of its row on the
// same page. None for a label that stands alone in its row (a heading, a note).
const QWidget* namedControl(const QLabel& label, const QRect& text) {
    if (label.buddy()) return label.buddy();
    const QWidget* page = fw::tabPageOf(const_cast<QLabel*>(&label));
    const QWidget* nearest = nullptr;
    int nearestGap = 0;
    for (const QWidget* widget : label.window()->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !namable(*widget)) continue;
        if (fw::tabPageOf(const_cast<QWidget*>(widget)) != page) continue;
        const QRect control = globalRect(*widget);
        if (!sameRow(text, control)) continue;
        const int gap = gapBetween(text, control);
        if (!nearest || gap < nearestGap) {
            nearest = widget;
            nearestGap = gap;
        }
    }
    return nearest;
}

}  // namespace

std::vector<LabelProblem> labelLayoutProblems(const QWidget& window) {
    std::vector<LabelProblem> problems;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().trimmed().isEmpty()) continue;
        const QRect text = textRect(*label);
        if (const std::optional<QString> why = cut(*label, text)) {
            problems.push_back({label, describe(*label) + QStringLiteral(" is cut: ") + *why});
            continue;
        }
        const QRect globalText(label->mapToGlobal(text.topLeft()), text.size());
        const QWidget* control = namedControl(*label, globalText);
        if (!control) continue;
        const int gap = gapBetween(globalText, globalRect(*control));
        if (gap > kLabelGapLimit) {
            problems.push_back({label, QStringLiteral("%1 stands %2 px from %3")
                                           .arg(describe(*label))
                                           .arg(gap)
                                           .arg(control->objectName())});
        }
    }
    return problems;
}

}  // namespace vnd::testing
