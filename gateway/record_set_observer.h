#pragma once
// What bound controls, grids and data sources hear from a record set. While controls are
// disabled (RecordSet::disableControls) the notifications are held and delivered once, merged,
// when the last enableControls runs.

namespace vnd {

class RecordSetObserver {
public:
    virtual ~RecordSetObserver() = default;

    // A value of the current row changed (field index).
    virtual void fieldChanged(int /*field*/) {}
    // Another row became current.
    virtual void currentRowChanged() {}
    // The state changed (inactive, browse, edit, insert).
    virtual void stateChanged() {}
    // The rows themselves changed (load, close, insert, delete, cancel of updates): re-read
    // everything, row count and current row included.
    virtual void dataReloaded() {}
};

}  // namespace vnd
