/*
 * Splits the shown send-interval text at its colon into two-digit hour and minute parts, and
 * checks their ranges.
 */
#include "screens/pargeral/general/send_interval.h"

namespace vnd::screens {
namespace {

QString twoDigits(const QString& part) {
    const QString digits = part.trimmed();
    // rightJustified pads short text but never cuts long text: "5" becomes "05", while "123" stays
    // three characters.
    return digits.rightJustified(2, QLatin1Char('0'));
}

bool between(const QString& twoDigitText, int low, int high) {
    bool number = false;
    const int value = twoDigitText.toInt(&number);
    // The size test rejects parts longer than two characters; toInt rejects any part that is not a
    // number.
    return number && twoDigitText.size() == 2 && value >= low && value <= high;
}

}  // namespace

bool SendInterval::inRange() const { return between(hours, 1, 23) && between(minutes, 0, 59); }

SendInterval readSendInterval(const QString& shown) {
    const qsizetype colon = shown.indexOf(QLatin1Char(':'));
    const QString hours = colon < 0 ? shown : shown.left(colon);
    const QString minutes = colon < 0 ? QString() : shown.mid(colon + 1);
    return {twoDigits(hours), twoDigits(minutes)};
}

}  // namespace vnd::screens
