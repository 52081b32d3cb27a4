/*
 * Normalises the four day-part starts, makes the first 00:00:01 when only later ones are set,
 * checks that the set starts rise, and gives each set period an end one second before the next set
 * start, wrapping to the first.
 */
#include "screens/pargeral/branch/day_parts.h"

namespace vnd::screens {

bool dayPartSet(const QTime& time) { return time.isValid() && time != QTime(0, 0); }

DayPartsOutcome computeDayParts(const DayPartTimes& starts) {
    DayPartsOutcome outcome;
    DayPartTimes& start = outcome.parts.starts;
    DayPartTimes& end = outcome.parts.ends;
    start = starts;
    end.fill(QTime(0, 0));
    for (QTime& time : start) {
        if (!dayPartSet(time)) time = QTime(0, 0);
    }

    const bool laterSet = dayPartSet(start[1]) || dayPartSet(start[2]) || dayPartSet(start[3]);
    if (laterSet && !dayPartSet(start[0])) start[0] = QTime(0, 0, 1);
    // With no start set, every start and end in the outcome stays at 00:00:00.
    if (!dayPartSet(start[0])) return outcome;

    // Each set start is compared with the set start before it: an unset period in between
    // neither hides an overlap nor splits the day.
    int previous = 0;
    for (int period = 1; period < 4; ++period) {
        if (!dayPartSet(start[period])) continue;
        if (start[period] <= start[previous]) {
            outcome.outOfOrder = period;
            return outcome;
        }
        previous = period;
    }

    for (int period = 0; period < 4; ++period) {
        if (!dayPartSet(start[period])) continue;
        QTime next = start[0];
        for (int later = period + 1; later < 4; ++later) {
            if (dayPartSet(start[later])) {
                next = start[later];
                break;
            }
        }
        // Example: starts 06:00, unset, 14:00, 22:00 give ends 13:59:59, unset, 21:59:59 and
        // 05:59:59; the last one wraps to the first start.
        end[period] = next.addSecs(-1);
    }
    return outcome;
}

}  // namespace vnd::screens
