#pragma once
// Holds the notifications of a record set's bound controls for the lifetime of the object, so
// that code filling many fields refreshes the controls once, even when it leaves by an exception.

#include "gateway/record_set.h"

namespace vnd {

class ControlsDisabled {
public:
    explicit ControlsDisabled(RecordSet& set) : set_(set) { set_.disableControls(); }
    ~ControlsDisabled() { set_.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    RecordSet& set_;
};

}  // namespace vnd
