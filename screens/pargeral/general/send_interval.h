#pragma once
// The interval between e-mail sendings of fiscal receipts, typed as hours and minutes in an
// edit with the mask "99:99" and stored as four digits ("0500").

#include <QString>

namespace vnd::screens {

struct SendInterval {
    QString hours;    // two digits
    QString minutes;  // two digits

    // Four digits, as stored.
    QString stored() const { return hours + minutes; }
    // Hours 01 to 23 and minutes 00 to 59.
    bool inRange() const;
    // Whole hours only.
    bool exact() const { return minutes == QLatin1String("00"); }
};

// Reads the text an edit shows ("5 :  ", "05:30", "05:3"): each part around the colon is
// trimmed and padded on the left with zeros to two digits, an empty part reading "00". A part
// that is not one or two digits leaves the interval out of range.
SendInterval readSendInterval(const QString& shown);

}  // namespace vnd::screens
