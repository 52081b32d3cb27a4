#pragma once
// The day parts of a branch: up to four periods of the day, each given by its start time.
// A time of 00:00:00 means "not set". Each set period ends one second before the next set
// start, and the last one one second before the first start, since the day wraps around.

#include <QTime>
#include <array>
#include <optional>

namespace vnd::screens {

using DayPartTimes = std::array<QTime, 4>;

struct DayParts {
    DayPartTimes starts;
    DayPartTimes ends;
};

struct DayPartsOutcome {
    // The starts to be saved, and the ends computed from them (all 00:00:00 when no start is
    // set; an unset period has no end).
    DayParts parts;
    // The period (0 to 3) whose start is not later than the set start before it; the ends are
    // then left unset.
    std::optional<int> outOfOrder;
};

// 00:00:00, the time that stands for "not set".
bool dayPartSet(const QTime& time);

// Checks and completes the starts. When a later start is set without the first one, the
// first becomes 00:00:01, so that the periods cover the day from its beginning.
DayPartsOutcome computeDayParts(const DayPartTimes& starts);

}  // namespace vnd::screens
