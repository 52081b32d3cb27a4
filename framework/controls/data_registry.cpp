/*
 * Owns a screen's record sets and data sources in maps keyed by the upper-cased name, so every
 * lookup ignores letter case, while the objects keep the name as given.
 */
#include "framework/controls/data_registry.h"

#include <stdexcept>

namespace vnd::fw {
namespace {

template <class Map>
auto* find(const Map& map, const QString& name) {
    const auto it = map.find(name.toUpper());
    return it == map.end() ? nullptr : it->second.get();
}

void requireFree(bool taken, const QString& name) {
    if (taken) throw std::logic_error("nome já registrado: " + name.toStdString());
}

}  // namespace

RecordSet& DataRegistry::addRecordSet(const QString& name) {
    // Checked before operator[] inserts the key, so a taken name throws without leaving an empty
    // slot behind.
    requireFree(recordSets_.count(name.toUpper()) > 0, name);
    auto& slot = recordSets_[name.toUpper()];
    slot = std::make_unique<RecordSet>(name.toStdString());
    return *slot;
}

DataSource& DataRegistry::addDataSource(const QString& name) {
    requireFree(dataSources_.count(name.toUpper()) > 0, name);
    auto& slot = dataSources_[name.toUpper()];
    slot = std::make_unique<DataSource>();
    slot->setObjectName(name);
    return *slot;
}

RecordSet* DataRegistry::recordSet(const QString& name) const { return find(recordSets_, name); }

DataSource* DataRegistry::dataSource(const QString& name) const { return find(dataSources_, name); }

DataSource* DataRegistry::dataSourceOf(const QString& recordSetName) {
    RecordSet* set = recordSet(recordSetName);
    if (!set) return nullptr;
    // Created on first request and reused afterwards, one per record set and keyed like the record
    // sets; an unknown name has already returned, so it never gets a slot.
    auto& slot = ownSources_[recordSetName.toUpper()];
    if (!slot) {
        slot = std::make_unique<DataSource>();
        slot->setRecordSet(set);
    }
    return slot.get();
}

}  // namespace vnd::fw
