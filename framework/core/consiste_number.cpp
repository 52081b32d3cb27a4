/*
 * RoundDec forwards to the rules library. MaxNumber counts the digits on each side of the decimal
 * separator; its key-press form builds the text the key would leave and tests that text.
 */
#include "framework/core/consiste_number.h"

#include <algorithm>

#include "rules/row_values.h"

namespace vnd::fw {

double RoundDec(int decimals, double value) { return rules::roundDecimal(decimals, value); }

bool MaxNumber(const QString& text, int integerDigits, int decimals) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    int before = 0;
    int after = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' || c == u'.') {
            // A second separator fails, and so does any separator when no decimals are allowed;
            // "12,345" with 2 decimals fails on after = 3.
            if (separatorSeen || decimals <= 0) return false;
            separatorSeen = true;
        } else if (c >= u'0' && c <= u'9') {
            if (separatorSeen) {
                ++after;
            } else {
                ++before;
            }
        } else {
            return false;
        }
    }
    return before <= integerDigits && after <= decimals;
}

bool MaxNumber(const QString& text, int integerDigits, int decimals, QChar key, int selectionStart,
               int selectionLength) {
    // Control characters are not inserted into the text, so they pass untested.
    if (key.category() == QChar::Other_Control) return true;
    // Clamping keeps an out-of-range selection inside the text: start 10 on a 4-character text
    // inserts at the end.
    const qsizetype start = std::clamp<qsizetype>(selectionStart, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(selectionLength, 0, text.size() - start);
    QString result = text;
    result.replace(start, length, key);
    return MaxNumber(result, integerDigits, decimals);
}

}  // namespace vnd::fw
