/*
 * Filters a fee edit's key presses before the edit sees them. Each printable single character is
 * translated, checked against the edit's text, then refused, passed on or inserted by the filter
 * itself. The filter is parented to the edit, so it is destroyed with it.
 */
#include "screens/pargeral/receivables/fee_key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "framework/core/consiste_number.h"

namespace vnd::screens {
namespace {

class FeeKeyFilter : public QObject {
public:
    explicit FeeKeyFilter(QLineEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Control keys and input of more than one character pass unfiltered, so navigation and
        // editing keys keep working.
        if (typed.size() != 1 || typed.at(0).category() == QChar::Other_Control) return false;
        QChar key = typed.at(0);
        if (key == QLatin1Char('e') || key == QLatin1Char('E')) {
            key = QLatin1Char('0');
        }
        const QString text = edit_->text();
        const bool separator = key == QLatin1Char(',') || key == QLatin1Char('.');
        // MaxNumber gets the cursor position, or the selection's start and length, to know where
        // the key would land.
        const bool refused = (separator && text.contains(QLatin1Char(','))) ||
                             key == QLatin1Char('+') || key == QLatin1Char('-') ||
                             !fw::MaxNumber(text, 3, 2, key,
                                            edit_->hasSelectedText() ? edit_->selectionStart()
                                                                     : edit_->cursorPosition(),
                                            int(edit_->selectedText().size()));
        if (refused) return true;
        // An untranslated key goes on to the edit. A translated one is inserted here and the
        // original swallowed.
        if (key == typed.at(0)) return false;
        edit_->insert(QString(key));  // the translated key
        return true;
    }

private:
    QLineEdit* edit_;
};

}  // namespace

void installFeeKeyFilter(QLineEdit* edit) { new FeeKeyFilter(edit); }

}  // namespace vnd::screens
