#include "framework/controls/key_filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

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
// filter refuses.
class FilteredText : public QValidator {
public:
    FilteredText(QObject* parent, KeyFilter filter) : QValidator(parent), filter_(std::move(filter)) {}

    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (c.category() != QChar::Other_Control && !filter_(c)) return Invalid;
        }
        return Acceptable;
    }

private:
    KeyFilter filter_;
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
