#include "framework/controls/data_source.h"

namespace vnd::fw {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() {
    if (recordSet_) recordSet_->removeObserver(&listener_);
}

void DataSource::setRecordSet(RecordSet* recordSet) {
    if (recordSet == recordSet_) return;
    if (recordSet_) recordSet_->removeObserver(&listener_);
    recordSet_ = recordSet;
    if (recordSet_) recordSet_->addObserver(&listener_);
    emit recordSetChanged();
    emit dataReloaded();
    // Always: what the toolbar allows depends on which record set is bound, not only on its
    // state.
    emit stateChanged();
}

RecordSetState DataSource::state() const {
    return recordSet_ ? recordSet_->state() : RecordSetState::Inactive;
}

}  // namespace vnd::fw
