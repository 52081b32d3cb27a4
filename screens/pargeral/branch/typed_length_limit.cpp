/*
 * Lets a line edit refuse printable key presses that would make its text longer than a maximum.
 * The filter object is a child of the edit, so it is deleted with the edit and needs no owner of
 * its own.
 */
#include "screens/pargeral/branch/typed_length_limit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vnd::screens {
namespace {

class TypedLengthLimit : public QObject {
public:
    TypedLengthLimit(QLineEdit* edit, int maxLength) : QObject(edit), edit_(edit), max_(maxLength) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Backspace, arrows and other non-printable keys always pass. The selection does not
        // count, since typing replaces it: with max 4, text "1234" and "34" selected, kept is 2
        // and typing "5" passes.
        if (typed.isEmpty() || !typed.at(0).isPrint()) return false;
        const qsizetype kept = edit_->text().size() - edit_->selectedText().size();
        return kept + typed.size() > max_;
    }

private:
    QLineEdit* edit_;
    int max_;
};

}  // namespace

void limitTypedLength(QLineEdit* edit, int maxLength) { new TypedLengthLimit(edit, maxLength); }

}  // namespace vnd::screens
