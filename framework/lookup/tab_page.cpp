/*
 * Finds tab pages by their shape: a widget whose parent is a QStackedWidget held by a QTabWidget,
 * which is how QTabWidget holds its pages. The walks go up through parentWidget, so they cover tab
 * widgets nested to any depth.
 */
#include "framework/lookup/tab_page.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <utility>
#include <vector>

namespace vnd::fw {
namespace {

bool isTabPage(const QWidget* widget) {
    auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
    return stack && qobject_cast<QTabWidget*>(stack->parentWidget());
}

}  // namespace

void makePageCurrent(QWidget* page) {
    std::vector<std::pair<QTabWidget*, QWidget*>> path;  // innermost first
    for (QWidget* w = page; w; w = w->parentWidget()) {
        if (isTabPage(w)) {
            path.emplace_back(qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()), w);
        }
    }
    // The upward walk collects the innermost page first. Reversing the list switches the outermost
    // tab widget first.
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        step->first->setCurrentWidget(step->second);
    }
}

QWidget* tabPageOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        // The widget itself counts when it is a tab page.
        if (isTabPage(w)) return w;
    }
    return nullptr;
}

}  // namespace vnd::fw
