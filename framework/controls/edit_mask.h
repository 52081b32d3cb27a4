#pragma once
// Edit masks in their classic three-part form "mask;save-literals;blank" (">aaaa;0; ",
// "99:99;0; ", "!99:99;0; ") translated to a QLineEdit input mask, with the rule that turns the
// text on screen back into the value to store.
//
// Mask characters: L/l letter required/optional, A/a letter or digit, C/c any character,
// 0/9 digit required/optional, # digit or sign, > upper case, < lower case, <> no case change,
// \x the literal x, _ a blank, ! blanks go first (only affects padding, which is trimmed here);
// any other character is a literal. Save-literals "0" stores the typed characters only ("05:30"
// is stored as "0530"); "1" (the default) stores the literals too. Blanks left in the text are
// trimmed from both ends, and a text of blanks and literals only stores as empty.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

namespace vnd {

class EditMask {
public:
    EditMask() = default;
    // Throws std::invalid_argument for a mask that ends in a lone escape character.
    static EditMask parse(QStringView classic);

    bool empty() const { return inputMask_.isEmpty(); }
    // Ready for QLineEdit::setInputMask ("" for no mask).
    const QString& inputMask() const { return inputMask_; }
    bool savesLiterals() const { return saveLiterals_; }
    // The value to store for the text shown by a line edit using inputMask().
    QString storedText(const QString& displayText) const;

private:
    QString inputMask_;
    QList<bool> literalAt_;  // per position of the shown text
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char(' ');
};

}  // namespace vnd
