#pragma once
// The record sets and data sources of one screen, by name (letter case ignored). The registry
// owns them and destroys the data sources before the record sets, so that nothing outlives
// what it observes. The binder looks names up here.

#include <QString>
#include <map>
#include <memory>

#include "framework/controls/data_source.h"
#include "gateway/record_set.h"

namespace vnd::fw {

class DataRegistry {
public:
    DataRegistry() = default;
    DataRegistry(const DataRegistry&) = delete;
    DataRegistry& operator=(const DataRegistry&) = delete;

    // Creates the record set `name` (throws std::logic_error when the name is taken).
    RecordSet& addRecordSet(const QString& name);
    // Creates a named data source, bound to nothing (throws std::logic_error when taken).
    DataSource& addDataSource(const QString& name);

    // Null when unknown.
    RecordSet* recordSet(const QString& name) const;
    DataSource* dataSource(const QString& name) const;
    // The data source that always shows the record set `name`; null for an unknown name.
    DataSource* dataSourceOf(const QString& recordSetName);

private:
    // Members are destroyed in reverse order: the data sources go before the record sets.
    std::map<QString, std::unique_ptr<RecordSet>> recordSets_;  // by upper-case name
    std::map<QString, std::unique_ptr<DataSource>> dataSources_;
    std::map<QString, std::unique_ptr<DataSource>> ownSources_;  // one per record set
};

}  // namespace vnd::fw
