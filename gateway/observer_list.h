#pragma once
// The observers of one record set, with held delivery: while held (nesting counted), the
// notifications are merged and delivered once when the last hold is released: dataReloaded when
// the rows changed, stateChanged when the state changed, then, unless the rows changed,
// currentRowChanged (which covers the field changes of the row) or each changed field once.
// Observers may add or remove observers, themselves included, while being notified.

#include <vector>

#include "gateway/record_set_observer.h"

namespace vnd {

class ObserverList {
public:
    void add(RecordSetObserver* observer);
    void remove(RecordSetObserver* observer);

    void hold() { ++holdCount_; }
    void release();  // extra releases are ignored
    bool holding() const { return holdCount_ > 0; }

    void fieldChanged(int field);
    void currentRowChanged();
    void stateChanged();
    void dataReloaded();

private:
    struct Held {
        bool reloaded = false;
        bool state = false;
        bool row = false;
        std::vector<int> fields;
    };

    template <class Call>
    void notify(Call call);

    std::vector<RecordSetObserver*> observers_;
    int holdCount_ = 0;
    Held held_;
};

}  // namespace vnd
