/*
 * Translates a classic mask into a QLineEdit input mask in one pass over its first section,
 * recording for each shown position whether it is a literal. storedText uses that record to strip
 * literals and blanks from the shown text. Example: "99:99;0; " becomes the input mask "00:00; "
 * with a literal only at position 2, and a shown "05:30" is stored as "0530".
 */
#include "framework/controls/edit_mask.h"

#include <stdexcept>

namespace vnd {
namespace {

constexpr QChar kDefaultBlank = QLatin1Char('_');

// Characters with a meaning in a QLineEdit input mask; as literals they need an escape.
bool isInputMaskMeta(QChar c) {
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\;");
    return meta.contains(c);
}

QList<QString> splitSections(QStringView classic) {
    // An escaped character keeps its backslash, so an escaped ';' stays inside its section; parse
    // removes the escape later.
    QList<QString> sections{QString()};
    for (qsizetype i = 0; i < classic.size(); ++i) {
        const QChar c = classic[i];
        if (c == QLatin1Char('\\') && i + 1 < classic.size()) {
            sections.back() += c;
            sections.back() += classic[++i];
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
        } else {
            sections.back() += c;
        }
    }
    return sections;
}

// Maps a classic mask character to the Qt input-mask character with the same meaning (classic 0, a
// required digit, becomes Qt 9, and classic 9 becomes Qt 0). A null QChar means the character is
// not a mask character.
QChar inputMaskCharacter(QChar c) {
    switch (c.unicode()) {
        case 'L':
            return QLatin1Char('A');
        case 'l':
            return QLatin1Char('a');
        case 'A':
            return QLatin1Char('N');
        case 'a':
            return QLatin1Char('n');
        case 'C':
            return QLatin1Char('X');
        case 'c':
            return QLatin1Char('x');
        case '0':
            return QLatin1Char('9');
        case '9':
            return QLatin1Char('0');
        case '#':
            return QLatin1Char('#');
        default:
            return QChar();
    }
}

}  // namespace

EditMask EditMask::parse(QStringView classic) {
    EditMask mask;
    if (classic.isEmpty()) return mask;
    const QList<QString> sections = splitSections(classic);
    const QString& pattern = sections[0];
    // Literals are saved unless the second section is "0"; a missing or empty third section leaves
    // the blank as '_'.
    mask.saveLiterals_ = sections.size() < 2 || sections[1].trimmed() != QLatin1String("0");
    mask.blank_ = sections.size() >= 3 && !sections[2].isEmpty() ? sections[2][0] : kDefaultBlank;

    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('!')) continue;
        // "<>" becomes Qt's '!', which turns case conversion off.
        if (c == QLatin1Char('<') && i + 1 < pattern.size() && pattern[i + 1] == QLatin1Char('>')) {
            mask.inputMask_ += QLatin1Char('!');
            ++i;
            continue;
        }
        if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            mask.inputMask_ += c;
            continue;
        }
        QChar literal = c;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= pattern.size())
                throw std::invalid_argument("máscara de edição termina com '\\'");
            literal = pattern[++i];
        } else if (const QChar input = inputMaskCharacter(c); !input.isNull()) {
            mask.inputMask_ += input;
            mask.literalAt_.append(false);
            continue;
        } else if (c == QLatin1Char('_')) {
            literal = QLatin1Char(' ');
        }
        if (isInputMaskMeta(literal)) mask.inputMask_ += QLatin1Char('\\');
        mask.inputMask_ += literal;
        mask.literalAt_.append(true);
    }
    // A pattern with no positions at all (only case markers, for instance) gives no mask.
    if (mask.literalAt_.isEmpty()) return EditMask();
    mask.inputMask_ += QLatin1Char(';');
    mask.inputMask_ += mask.blank_;
    return mask;
}

QString EditMask::storedText(const QString& displayText) const {
    if (empty()) return displayText;
    QString stored;
    bool typed = false;
    for (qsizetype i = 0; i < literalAt_.size() && i < displayText.size(); ++i) {
        const QChar c = displayText[i];
        if (literalAt_[i]) {
            if (saveLiterals_) stored += c;
        } else if (c == blank_) {
            stored += QLatin1Char(' ');
        } else {
            stored += c;
            typed = true;
        }
    }
    // Example: with blank ' ', a shown "  :  " has no typed character and stores as empty even
    // when literals are saved.
    return typed ? stored.trimmed() : QString();
}

}  // namespace vnd
