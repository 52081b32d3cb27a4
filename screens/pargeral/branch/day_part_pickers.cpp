/*
 * Binds four pairs of start and end time pickers to the paravend row's day-part fields.
 * fillFromRow copies the row into the pickers. Editing any start puts the row in edit, zeroes
 * every end and marks the starts as changed. completeAndStore then recomputes the periods when
 * starts changed or the pickers are on the visible tab, and writes only the fields whose text
 * differs. filling_ keeps the pickers' own updates from counting as edits.
 */
#include "screens/pargeral/branch/day_part_pickers.h"

#include <QDateTimeEdit>
#include <QTabWidget>

#include "framework/controls/event_boundary.h"
#include "screens/pargeral/branch/day_parts.h"
#include "framework/controls/required_control.h"

namespace vnd::screens {
namespace {

// Indexed by period, in the same order as the pickers in starts_ and ends_.
const char* const kStartFields[4] = {"HRINI1DAYPART", "HRINI2DAYPART", "HRINI3DAYPART",
                                     "HRINI4DAYPART"};
const char* const kEndFields[4] = {"HRFIN1DAYPART", "HRFIN2DAYPART", "HRFIN3DAYPART",
                                   "HRFIN4DAYPART"};
// By the period whose start is out of order (the first one never is).
const char* const kOrderMessages[4] = {"", "Day_part2_M", "Day_part3_M", "Day_part4_M"};

const QString kTimeFormat = QStringLiteral("HH:mm:ss");

QTime timeOfDay(const QString& text) {
    const QTime time = QTime::fromString(text.trimmed(), Qt::ISODate);
    // An empty or unreadable field shows as 00:00:00.
    return time.isValid() ? time : QTime(0, 0);
}

}  // namespace

DayPartPickers::DayPartPickers(QWidget* page, RecordSet& paravend)
    : paravend_(paravend), page_(page) {
    const char* const startNames[4] = {"dtpPrimIni", "dtpSeguIni", "dtpTercIni", "dtpQuarIni"};
    const char* const endNames[4] = {"dtpPrimFin", "dtpSeguFin", "dtpTercFin", "dtpQuarFin"};
    for (int period = 0; period < 4; ++period) {
        starts_[period] = fw::requiredControl<QDateTimeEdit>(page, startNames[period]);
        // Only the start pickers are connected; a change to an end goes unnoticed until
        // completeAndStore.
        ends_[period] = fw::requiredControl<QDateTimeEdit>(page, endNames[period]);
        connect(starts_[period], &QDateTimeEdit::timeChanged, this,
                fw::guarded([this] { startEdited(); }));
    }
}

void DayPartPickers::fillFromRow() {
    const bool hasRow = paravend_.currentRow() >= 0;
    filling_ = true;
    for (int period = 0; period < 4; ++period) {
        const auto text = [&](const char* field) {
            return hasRow ? QString::fromStdString(paravend_.field(field).asString()) : QString();
        };
        starts_[period]->setTime(timeOfDay(text(kStartFields[period])));
        ends_[period]->setTime(timeOfDay(text(kEndFields[period])));
    }
    filling_ = false;
    startChanged_ = false;
}

void DayPartPickers::startEdited() {
    if (filling_) return;
    if (!paravend_.active() || paravend_.currentRow() < 0) {
        fillFromRow();  // no row to take the change
        return;
    }
    // If edit throws, the pickers go back to the row's values before the error propagates.
    if (!isEditing(paravend_.state())) {
        try {
            paravend_.edit();
        } catch (...) {
            fillFromRow();
            throw;
        }
    }
    // Every end is cleared under filling_, since new ends are computed from all the starts
    // together.
    filling_ = true;
    for (QDateTimeEdit* end : ends_) end->setTime(QTime(0, 0));
    filling_ = false;
    startChanged_ = true;
}

bool DayPartPickers::shown() const {
    // Walks up to page_; at each tab widget on the way, the picker must sit in the current tab,
    // otherwise it is hidden.
    QWidget* picker = starts_[0];
    for (QWidget* ancestor = picker->parentWidget(); ancestor != nullptr && ancestor != page_;
         ancestor = ancestor->parentWidget()) {
        const auto* tabs = qobject_cast<const QTabWidget*>(ancestor);
        if (tabs == nullptr) continue;
        QWidget* current = tabs->currentWidget();
        if (current == nullptr || !current->isAncestorOf(picker)) return false;
    }
    return true;
}

std::optional<DayPartPickers::Failure> DayPartPickers::completeAndStore() {
    // Pickers that are unedited and hidden are not recomputed, only stored.
    if (startChanged_ || shown()) {
        DayPartTimes starts;
        for (int period = 0; period < 4; ++period) starts[period] = starts_[period]->time();
        const DayPartsOutcome outcome = computeDayParts(starts);
        filling_ = true;
        for (int period = 0; period < 4; ++period) {
            starts_[period]->setTime(outcome.parts.starts[period]);
            // Starts are always written back as computed, but ends only when the order holds, so a
            // refused order leaves the ends as they were.
            if (!outcome.outOfOrder) ends_[period]->setTime(outcome.parts.ends[period]);
        }
        filling_ = false;
        if (outcome.outOfOrder) {
            const int period = *outcome.outOfOrder;
            // Example: outOfOrder 2 returns the third start picker with the key Day_part3_M.
            return Failure{starts_[period], QString::fromLatin1(kOrderMessages[period])};
        }
    }
    for (int period = 0; period < 4; ++period) {
        // Whether a period is set depends on its start alone, and that decides both of its fields.
        const bool set = dayPartSet(starts_[period]->time());
        storeField(kStartFields[period], starts_[period], set);
        storeField(kEndFields[period], ends_[period], set);
    }
    return std::nullopt;
}

void DayPartPickers::storeField(const char* field, QDateTimeEdit* picker, bool periodSet) {
    const RecordField target = paravend_.field(field);
    // An empty field already says that the period is not set. The end of a set period is
    // written even at 00:00:00, the midnight before a day that starts at 00:00:01.
    if (target.isNull() && !periodSet) return;
    const std::string shown = picker->time().toString(kTimeFormat).toStdString();
    // Writing only on a difference leaves an unchanged field as it is.
    if (target.asString() != shown) target.setString(shown);
}

}  // namespace vnd::screens
