#pragma once
// The time pickers of "Gestão de Vendas" / "Day - Part": the four starts, which the user sets,
// and the four ends, which follow from them (day_parts.h). The pickers are not bound: they are
// filled from the eight time-of-day fields of the branch row and written back to them before
// each post.
//
// Changing a start puts the branch row into edit and clears the ends until they are computed
// again; the change is remembered until the row is posted, scrolled or cancelled, so that the
// ends are computed even when the row is confirmed from another sub-tab.

#include <QObject>
#include <QString>
#include <array>
#include <optional>

#include "gateway/record_set.h"

class QDateTimeEdit;
class QWidget;

namespace vnd::screens {

class DayPartPickers : public QObject {
    Q_OBJECT
public:
    DayPartPickers(QWidget* page, RecordSet& paravend);

    // The pickers show the row's fields (an empty field as 00:00:00); no start is changed.
    void fillFromRow();

    struct Failure {
        QDateTimeEdit* picker;  // the start that is not later than the one before it
        QString messageKey;
    };
    // When a start was changed in this edit, or the pickers are shown: the first start made
    // 00:00:01 when a later one is set without it, the order of the starts checked and the
    // ends computed into the pickers. Then the eight fields take the pickers' times, unless
    // the order failed.
    std::optional<Failure> completeAndStore();
    // The row was posted: its pickers and fields agree again.
    void forgetChange() { startChanged_ = false; }

private:
    void startEdited();
    bool shown() const;
    void show(int index, const QString& time);
    void storeField(const char* field, QDateTimeEdit* picker, bool periodSet);

    RecordSet& paravend_;
    QWidget* page_;
    std::array<QDateTimeEdit*, 4> starts_{};
    std::array<QDateTimeEdit*, 4> ends_{};
    bool filling_ = false;
    bool startChanged_ = false;
};

}  // namespace vnd::screens
