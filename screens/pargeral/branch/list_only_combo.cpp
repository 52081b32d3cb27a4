/*
 * Keeps combo boxes to their lists: a key filter refuses every typed character, and an optional
 * event filter turns Backspace into a call that empties the value.
 */
#include "screens/pargeral/branch/list_only_combo.h"

#include <QComboBox>
#include <QKeyEvent>

#include "framework/controls/event_boundary.h"
#include "framework/controls/key_filter.h"

namespace vnd::screens {
namespace {

class BackspaceClears : public QObject {
public:
    BackspaceClears(QComboBox* combo, std::function<void()> clear)
        : QObject(combo), clear_(std::move(clear)) {
        combo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backspace) return false;
        // The combo never receives the Backspace press; every other event goes on to it.
        fw::runGuarded(clear_);
        return true;
    }

private:
    std::function<void()> clear_;
};

}  // namespace

void refuseTyping(QComboBox* combo) {
    fw::installKeyFilter(combo, [](QChar) { return false; });
}

void refuseTypingClearOnBackspace(QComboBox* combo, std::function<void()> clear) {
    refuseTyping(combo);
    // The filter's parent is the combo, so Qt deletes it with the combo.
    new BackspaceClears(combo, std::move(clear));
}

}  // namespace vnd::screens
