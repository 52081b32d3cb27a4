// The day parts of a branch: the starts as saved and the ends that follow from them.

#include <gtest/gtest.h>

#include <QTime>

#include "screens/pargeral/branch/day_parts.h"

namespace vnd::screens {
namespace {

// An empty text gives midnight. So "" in the tables below stands for an unset period, and outputs
// compare against QTime(0, 0).
QTime at(const char* text) { return text[0] ? QTime::fromString(text, "HH:mm:ss") : QTime(0, 0); }

// Index i is period i, counting from 0, in the four-slot order computeDayParts takes.
DayPartTimes times(std::array<const char*, 4> texts) {
    DayPartTimes result;
    for (int i = 0; i < 4; ++i) result[i] = at(texts[i]);
    return result;
}

// A case computeDayParts accepts: the starts typed, the starts as saved (the first may be filled
// in) and the ends computed from the saved starts.
struct Completed {
    const char* what;
    std::array<const char*, 4> starts;  // "" is not set
    std::array<const char*, 4> savedStarts;
    std::array<const char*, 4> ends;
};

// For the first case, starts 06:00, 11:00 and 18:00 give ends 10:59:59 and 17:59:59. The last set
// period wraps to one second before the first start, 05:59:59, and the unset fourth stays at
// midnight.
TEST(BranchDayParts, EachSetPeriodEndsOneSecondBeforeTheNextSetStart) {
    const Completed cases[] = {
        {"three periods, the last wrapping to the first",
         {"06:00:00", "11:00:00", "18:00:00", ""},
         {"06:00:00", "11:00:00", "18:00:00", ""},
         {"10:59:59", "17:59:59", "05:59:59", ""}},
        {"four periods",
         {"06:00:00", "11:00:00", "15:00:00", "18:00:00"},
         {"06:00:00", "11:00:00", "15:00:00", "18:00:00"},
         {"10:59:59", "14:59:59", "17:59:59", "05:59:59"}},
        {"an unset period in between is skipped",
         {"06:00:00", "", "18:00:00", ""},
         {"06:00:00", "", "18:00:00", ""},
         {"17:59:59", "", "05:59:59", ""}},
        {"only the first period covers the whole day",
         {"08:00:00", "", "", ""},
         {"08:00:00", "", "", ""},
         {"07:59:59", "", "", ""}},
        {"a later start without the first makes the day start at 00:00:01",
         {"", "", "", "18:00:00"},
         {"00:00:01", "", "", "18:00:00"},
         {"17:59:59", "", "", ""}},
        {"no start set leaves no end", {"", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}},
    };
    for (const Completed& c : cases) {
        SCOPED_TRACE(c.what);
        const DayPartsOutcome outcome = computeDayParts(times(c.starts));
        // An empty outOfOrder means the starts were accepted.
        EXPECT_FALSE(outcome.outOfOrder.has_value());
        EXPECT_EQ(outcome.parts.starts, times(c.savedStarts));
        EXPECT_EQ(outcome.parts.ends, times(c.ends));
    }
}

struct Refused {
    const char* what;
    std::array<const char*, 4> starts;
    // The 0-based index of the period whose start is refused.
    int period;
};

// In the last case the first start is filled in as 00:00:01, as in the accepted case above. A
// fourth start of 00:00:01 is then equal to it, not later, and period 3 is refused.
TEST(BranchDayParts, AStartNotLaterThanTheSetStartBeforeItIsRefused) {
    const Refused cases[] = {
        {"second equal to the first", {"06:00:00", "06:00:00", "", ""}, 1},
        {"second before the first", {"06:00:00", "05:00:00", "", ""}, 1},
        {"third before the second", {"06:00:00", "11:00:00", "10:00:00", ""}, 2},
        {"third before the first, the second unset", {"06:00:00", "", "05:00:00", ""}, 2},
        {"fourth before the first, the others unset", {"06:00:00", "", "", "05:59:59"}, 3},
        {"fourth alone at the start the first is given", {"", "", "", "00:00:01"}, 3},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        const DayPartsOutcome outcome = computeDayParts(times(c.starts));
        ASSERT_TRUE(outcome.outOfOrder.has_value());
        EXPECT_EQ(*outcome.outOfOrder, c.period);
        // A refusal computes no ends, so every end stays at midnight.
        EXPECT_EQ(outcome.parts.ends, times({"", "", "", ""}));
    }
}

}  // namespace
}  // namespace vnd::screens
