/*
 * Makes a control read-only by attaching an event filter object that swallows mouse, wheel and
 * most key events. The blocker is a child of the control. setInputReadOnly creates or deletes it,
 * and the control counts as read-only exactly while a blocker is attached.
 */
#include "framework/controls/read_only_input.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "framework/controls/attached.h"

namespace vnd::fw {
namespace {

class InputBlocker : public QObject {
public:
    // Parenting to the control deletes the blocker with it and lets of() find it again.
    explicit InputBlocker(QWidget* control) : QObject(control) {
        control->installEventFilter(this);
    }

    static InputBlocker* of(const QWidget* control) { return attachedTo<InputBlocker>(control); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                // Returning true consumes the event, so the control never sees the click or wheel
                // turn.
                return true;
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Tab and Backtab go through so focus can still move past the control.
                return key != Qt::Key_Tab && key != Qt::Key_Backtab;
            }
            default:
                return false;
        }
    }
};

}  // namespace

void setInputReadOnly(QWidget* control, bool readOnly) {
    InputBlocker* blocker = InputBlocker::of(control);
    // Existing state is checked first, so repeated calls never attach a second blocker.
    if (readOnly && !blocker) new InputBlocker(control);
    if (!readOnly && blocker) delete blocker;
}

bool isInputReadOnly(const QWidget* control) { return InputBlocker::of(control) != nullptr; }

}  // namespace vnd::fw
