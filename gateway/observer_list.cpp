/*
 * Keeps a record set's observers and either notifies them at once or, while a hold is active,
 * records what changed and replays it in merged form when the last hold ends. Every delivery goes
 * through notify, which iterates over a copy of the list, so observers may change the list while
 * being called.
 */
#include "gateway/observer_list.h"

#include <algorithm>

namespace vnd {

void ObserverList::add(RecordSetObserver* observer) {
    // A second registration is ignored, so an observer gets each notification once.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void ObserverList::remove(RecordSetObserver* observer) { std::erase(observers_, observer); }

// Calls each observer registered now that is still registered when its turn comes.
template <class Call>
void ObserverList::notify(Call call) {
    const std::vector<RecordSetObserver*> snapshot = observers_;
    for (RecordSetObserver* observer : snapshot) {
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
            call(*observer);
        }
    }
}

void ObserverList::release() {
    if (holdCount_ == 0 || --holdCount_ > 0) return;
    // The pending changes are taken and cleared before any observer runs. The hold count is
    // already zero, so notifications raised by observers during delivery go out at once.
    Held held = std::move(held_);
    held_ = {};
    if (held.reloaded) notify([](RecordSetObserver& o) { o.dataReloaded(); });
    if (held.state) notify([](RecordSetObserver& o) { o.stateChanged(); });
    if (held.reloaded) return;
    if (held.row) {
        notify([](RecordSetObserver& o) { o.currentRowChanged(); });
        return;
    }
    for (int field : held.fields) notify([field](RecordSetObserver& o) { o.fieldChanged(field); });
}

void ObserverList::fieldChanged(int field) {
    if (!holding()) {
        notify([field](RecordSetObserver& o) { o.fieldChanged(field); });
    } else if (std::find(held_.fields.begin(), held_.fields.end(), field) == held_.fields.end()) {
        held_.fields.push_back(field);
    }
}

void ObserverList::currentRowChanged() {
    if (holding()) {
        held_.row = true;
    } else {
        notify([](RecordSetObserver& o) { o.currentRowChanged(); });
    }
}

void ObserverList::stateChanged() {
    if (holding()) {
        held_.state = true;
    } else {
        notify([](RecordSetObserver& o) { o.stateChanged(); });
    }
}

void ObserverList::dataReloaded() {
    if (holding()) {
        held_.reloaded = true;
    } else {
        notify([](RecordSetObserver& o) { o.dataReloaded(); });
    }
}

}  // namespace vnd
