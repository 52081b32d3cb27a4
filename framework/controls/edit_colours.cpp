/*
 * Picks an edit's Base colour from the application palette by its state: disabled first, then
 * mandatory, then plain. An event filter keeps that colour current by repainting on every enable
 * change. The mandatory flag is a dynamic property read at paint time, so setMandatory repaints at
 * once.
 */
#include "framework/controls/edit_colours.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

#include "framework/controls/attached.h"

namespace vnd::fw {
namespace {

constexpr const char* kMandatory = "vndMandatory";

void paint(QWidget* edit) {
    const QPalette standard = QApplication::palette(edit);
    const QColor colour = !edit->isEnabled()  ? standard.color(QPalette::Button)
                          : isMandatory(edit) ? standard.color(QPalette::ToolTipBase)
                                              : standard.color(QPalette::Base);
    QPalette palette = edit->palette();
    // Returns when both the active and the disabled Base already hold the colour, so a repaint
    // with no change sets no palette.
    if (palette.color(QPalette::Active, QPalette::Base) == colour &&
        palette.color(QPalette::Disabled, QPalette::Base) == colour) {
        return;
    }
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
}

// Repaints its edit whenever the edit is enabled or disabled.
class ColourFollower : public QObject {
public:
    explicit ColourFollower(QWidget* edit) : QObject(edit) { edit->installEventFilter(this); }

    static bool present(const QWidget* edit) { return attachedTo<ColourFollower>(edit) != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) paint(static_cast<QWidget*>(watched));
        // Never consumes the event, so the edit still handles its own enable change.
        return false;
    }
};

}  // namespace

void setMandatory(QWidget* edit, bool mandatory) {
    edit->setProperty(kMandatory, mandatory);
    followEditColours(edit);
}

bool isMandatory(const QWidget* edit) { return edit->property(kMandatory).toBool(); }

void followEditColours(QWidget* edit) {
    // One follower per edit: it is parented to the edit and is deleted with it.
    if (!ColourFollower::present(edit)) new ColourFollower(edit);
    paint(edit);
}

}  // namespace vnd::fw
