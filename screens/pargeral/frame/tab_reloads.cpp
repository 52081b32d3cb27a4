/*
 * Keeps pairs of a page and its reload, and on request runs the reload of the deepest page
 * currently shown inside a given tab widget. shownDepth climbs from the page through its parents.
 * It counts each tab widget that shows the widget on the way, returns -1 as soon as one shows
 * another page, and stops at the given widget.
 */
#include "screens/pargeral/frame/tab_reloads.h"

#include <QStackedWidget>
#include <QTabWidget>

#include "framework/core/wait_animation.h"

namespace vnd::screens {
namespace {

// How many tab pages deep the page lies inside `pages`, counting itself, when it and every
// page holding it are current; -1 otherwise.
int shownDepth(const QWidget* page, const QTabWidget& pages) {
    int depth = 0;
    for (const QWidget* w = page; w; w = w->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs) continue;
        if (tabs->currentWidget() != w) return -1;
        ++depth;
        if (tabs == &pages) return depth;
    }
    return -1;
}

}  // namespace

void TabReloads::add(QWidget* page, Reload reload) {
    entries_.push_back({page, std::move(reload)});
}

bool TabReloads::reloadCurrent(const QTabWidget& pages, QWidget* mainWindow) const {
    const Entry* chosen = nullptr;
    int chosenDepth = 0;
    for (const Entry& entry : entries_) {
        // A page that has been destroyed reads as null through QPointer and counts as hidden.
        const int depth = entry.page ? shownDepth(entry.page, pages) : -1;
        // Starting from 0 with a strict comparison, hidden pages never win, and the first
        // registered entry wins a tie.
        if (depth > chosenDepth) {
            chosen = &entry;
            chosenDepth = depth;
        }
    }
    if (!chosen) return false;
    fw::WaitScope wait(mainWindow, 1);
    chosen->reload();
    return true;
}

}  // namespace vnd::screens
