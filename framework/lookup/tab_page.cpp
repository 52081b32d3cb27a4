#include "framework/lookup/tab_page.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <utility>
#include <vector>

namespace vnd::fw {

void makePageCurrent(QWidget* page) {
    std::vector<std::pair<QTabWidget*, QWidget*>> path;  // innermost first
    for (QWidget* w = page; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
            path.emplace_back(tabs, w);
        }
    }
    for (auto step = path.rbegin(); step != path.rend(); ++step) {
        step->first->setCurrentWidget(step->second);
    }
}

}  // namespace vnd::fw
