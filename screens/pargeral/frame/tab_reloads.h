#pragma once
// The reload of the current tab (the toolbar's verification button): each tab page registers
// what it fetches again from the application server; the reload runs the one of the innermost
// page that the user sees, so that a sub-tab's entry wins over its tab's.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QTabWidget;

namespace vnd::screens {

class TabReloads {
public:
    using Reload = std::function<void()>;

    void add(QWidget* page, Reload reload);

    // Runs, under the wait animation, the reload of the innermost page shown in `pages` that
    // has one. False when no shown page has a reload. Errors propagate.
    bool reloadCurrent(const QTabWidget& pages, QWidget* mainWindow) const;

private:
    struct Entry {
        QPointer<QWidget> page;
        Reload reload;
    };
    std::vector<Entry> entries_;
};

}  // namespace vnd::screens
