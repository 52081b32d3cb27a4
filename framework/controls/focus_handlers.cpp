#include "framework/controls/focus_handlers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "framework/controls/attached.h"
#include "framework/controls/event_boundary.h"

namespace vnd::fw {
namespace {

// The handlers of one widget, kept as its child so that they go with it.
class FocusHooks : public QObject {
public:
    explicit FocusHooks(QWidget* owner) : QObject(owner) {}

    static FocusHooks* of(const QWidget* widget) { return attachedTo<FocusHooks>(widget); }
    static FocusHooks& ensure(QWidget* widget) {
        FocusHooks* hooks = of(widget);
        return hooks ? *hooks : *new FocusHooks(widget);
    }

    void leave() const {
        if (commit) commit();
        for (const FocusHandler& handler : exits) handler();
    }
    void enter() const {
        for (const FocusHandler& handler : enters) handler();
    }

    FocusHandler commit;
    std::vector<FocusHandler> enters;
    std::vector<FocusHandler> exits;
};

// A screen: the window, or the MDI child, that holds the widget.
const QWidget* screenOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) return w;
    }
    return nullptr;
}

// A click on a part of a screen that takes no focus itself (a toolbar or search button, a
// panel) gives the focus to the nearest container that takes it on a click: the frame of an MDI
// child, a scroll area. That is no move between controls: the focus goes back to the control
// that had it, and neither exits nor enters run. A grid is no such container: a click on one of
// its cells while a cell editor is open leaves the editor for that cell (given back the focus,
// the editor would be hidden by the click's move and hand the focus on to the next cell).
bool clickedOntoContainerOf(const QWidget* old, const QWidget* now) {
    return QApplication::mouseButtons() != Qt::NoButton && now->isAncestorOf(old) &&
           !qobject_cast<const QAbstractItemView*>(now);
}

// The frame of an MDI child, which hands the focus on to the control inside it.
bool isMdiFrame(const QWidget* widget) {
    return qobject_cast<const QMdiSubWindow*>(widget) != nullptr;
}

bool contains(const QWidget* container, const QWidget* widget) {
    return container == widget || container->isAncestorOf(widget);
}

class FocusDispatcher : public QObject {
public:
    static void ensure() {
        static QPointer<FocusDispatcher> instance;
        if (!instance && qApp) instance = new FocusDispatcher(qApp);
    }

private:
    explicit FocusDispatcher(QApplication* app) : QObject(app) {
        connect(app, &QApplication::focusChanged, this, &FocusDispatcher::focusChanged);
    }

    void focusChanged(QWidget* old, QWidget* now) {
        if (busy_ || !old || !now || old == now) return;
        busy_ = true;
        if (isMdiFrame(old) || isMdiFrame(now)) {
            // The frame hands the focus back to the control inside it by itself.
        } else if (clickedOntoContainerOf(old, now)) {
            old->setFocus(Qt::OtherFocusReason);
        } else if (screenOf(old) == screenOf(now)) {
            dispatch(old, now);
        }
        busy_ = false;
    }

    void dispatch(QWidget* old, QWidget* now) {
        std::vector<QPointer<QWidget>> leaving;
        for (QWidget* w = old; w && !contains(w, now); w = w->parentWidget()) leaving.push_back(w);
        std::vector<QPointer<QWidget>> entering;
        for (QWidget* w = now; w && !contains(w, old); w = w->parentWidget()) {
            entering.insert(entering.begin(), w);
        }
        for (const QPointer<QWidget>& w : leaving) {
            const FocusHooks* hooks = FocusHooks::of(w);
            if (hooks && !runGuarded([hooks] { hooks->leave(); })) {
                returnFocus(old, now);
                return;
            }
        }
        for (const QPointer<QWidget>& w : entering) {
            if (const FocusHooks* hooks = FocusHooks::of(w))
                runGuarded([hooks] { hooks->enter(); });
        }
    }

    static void returnFocus(const QPointer<QWidget>& old, QWidget* now) {
        if (old && QApplication::focusWidget() == now) old->setFocus(Qt::OtherFocusReason);
    }

    bool busy_ = false;
};

}  // namespace

void onEnter(QWidget* control, FocusHandler handler) {
    FocusDispatcher::ensure();
    FocusHooks::ensure(control).enters.push_back(std::move(handler));
}

void onExit(QWidget* control, FocusHandler handler) {
    FocusDispatcher::ensure();
    FocusHooks::ensure(control).exits.push_back(std::move(handler));
}

void setCommitAction(QWidget* control, FocusHandler commit) {
    FocusDispatcher::ensure();
    FocusHooks::ensure(control).commit = std::move(commit);
}

void dropFocusHandlers(QWidget* root) {
    delete FocusHooks::of(root);
    for (QWidget* widget : root->findChildren<QWidget*>()) delete FocusHooks::of(widget);
}

bool focusTakenByContainerOf(const QWidget* widget) {
    const QWidget* now = QApplication::focusWidget();
    return now &&
           (clickedOntoContainerOf(widget, now) || (isMdiFrame(now) && now->isAncestorOf(widget)));
}

void leaveFocusedControl() {
    if (const FocusHooks* hooks = FocusHooks::of(QApplication::focusWidget())) hooks->leave();
}

}  // namespace vnd::fw
