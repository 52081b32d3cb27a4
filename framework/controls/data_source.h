#pragma once
// A data source links one record set (or none) to the controls, grids and screen handlers that
// show it, and reports what happens to the record set as Qt signals. It can be re-pointed at
// another record set at any time (the main screen's shared data source follows the current
// tab); everything bound to it then shows the new record set.
// The record set must outlive its binding: re-point or destroy the data source first.

#include <QObject>

#include "gateway/record_set.h"

namespace vnd::fw {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    RecordSet* recordSet() const { return recordSet_; }
    void setRecordSet(RecordSet* recordSet);
    // Inactive when no record set is bound.
    RecordSetState state() const;
    bool editing() const { return isEditing(state()); }

signals:
    // Another record set (or none) was bound.
    void recordSetChanged();
    void stateChanged();
    // A value of the current row changed.
    void fieldChanged(int field);
    // Another row became current: every value may differ.
    void currentRowChanged();
    // The rows themselves changed (load, close, insert, delete).
    void dataReloaded();

private:
    // Hears the record set and passes each notification on as a signal.
    class Listener : public RecordSetObserver {
    public:
        explicit Listener(DataSource& source) : source_(source) {}
        void fieldChanged(int field) override { emit source_.fieldChanged(field); }
        void currentRowChanged() override { emit source_.currentRowChanged(); }
        void stateChanged() override { emit source_.stateChanged(); }
        void dataReloaded() override { emit source_.dataReloaded(); }

    private:
        DataSource& source_;
    };

    Listener listener_{*this};
    RecordSet* recordSet_ = nullptr;
};

}  // namespace vnd::fw
