#include "framework/controls/enter_moves_on.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace vnd::fw {
namespace {

constexpr char kOwnEnter[] = "vndOwnEnter";

bool insideItemView(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w)) return true;
    }
    return false;
}

// The controls in which Enter means "next": those that take one value and give Enter no use.
// The edit inside a combo box counts as the combo box. A date edit is left out: there Tab
// itself walks through day, month and year.
bool movesOnWithEnter(const QWidget* control) {
    if (!control || control->property(kOwnEnter).toBool() || insideItemView(control)) return false;
    const QWidget* owner = control->parentWidget();
    if (owner &&
        (qobject_cast<const QComboBox*>(owner) || qobject_cast<const QAbstractSpinBox*>(owner))) {
        return !owner->property(kOwnEnter).toBool();
    }
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control);
}

bool isPlainEnter(const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    return enter && !(key.modifiers() & ~Qt::KeypadModifier);
}

// Sees the Enter keys that the focused control and its containers left unused on their way up
// to the screen, and turns them into Tab.
class EnterToTab : public QObject {
public:
    explicit EnterToTab(QWidget* screen) : QObject(screen), screen_(screen) {
        screen->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != screen_ || event->type() != QEvent::KeyPress) return false;
        QWidget* focus = QApplication::focusWidget();
        if (focus == screen_ || !screen_->isAncestorOf(focus)) return false;
        if (!isPlainEnter(*static_cast<QKeyEvent*>(event)) || !movesOnWithEnter(focus))
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(focus, &tab);
        return true;
    }

private:
    QWidget* screen_;
};

}  // namespace

void enterMovesOn(QWidget* screen) { new EnterToTab(screen); }

void keepOwnEnter(QWidget* control) { control->setProperty(kOwnEnter, true); }

}  // namespace vnd::fw
