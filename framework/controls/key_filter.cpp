#include "framework/controls/key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>
#include <algorithm>

namespace vnd::fw {
namespace {

class KeyFilterObject : public QObject {
public:
    KeyFilterObject(QWidget* edit, KeyFilter filter) : QObject(edit), filter_(std::move(filter)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        for (const QChar c : text) {
            if (!c.isNull() && c.category() != QChar::Other_Control && !filter_(c)) return true;
        }
        return false;
    }

private:
    KeyFilter filter_;
};

// Refuses any change of a line edit's text (a paste, a drop) that brings in a character the
// filter refuses. Text set from a field may hold such characters already: a change that adds
// none is acceptable, so the edit can still be erased and typed in and still finishes its
// editing (a QLineEdit emits editingFinished only for acceptable input).
class FilteredText : public QValidator {
public:
    FilteredText(QLineEdit* edit, KeyFilter filter)
        : QValidator(edit), filter_(std::move(filter)), held_(refused(edit->text())) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { held_ = refused(text); });
    }

    State validate(QString& input, int&) const override {
        return refused(input) > held_ ? Invalid : Acceptable;
    }

private:
    qsizetype refused(const QString& text) const {
        return std::count_if(text.begin(), text.end(), [this](QChar c) {
            return c.category() != QChar::Other_Control && !filter_(c);
        });
    }

    KeyFilter filter_;
    qsizetype held_;  // refused characters in the edit's text now
};

}  // namespace

KeyFilter rejecting(const QString& characters) {
    return [characters](QChar typed) { return !characters.contains(typed); };
}

KeyFilter accepting(const QString& characters) {
    return [characters](QChar typed) { return characters.contains(typed); };
}

KeyFilter digitsOnly() {
    return [](QChar typed) { return typed >= QLatin1Char('0') && typed <= QLatin1Char('9'); };
}

void installKeyFilter(QWidget* edit, KeyFilter filter) {
    auto* line = qobject_cast<QLineEdit*>(edit);
    if (line && line->inputMask().isEmpty() && !line->validator())
        line->setValidator(new FilteredText(line, filter));
    new KeyFilterObject(edit, std::move(filter));
}

}  // namespace vnd::fw
