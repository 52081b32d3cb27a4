#pragma once
// The rows of a record set and their change log. Each row is packed into one heap block; a
// modified row keeps its baseline values beside its current ones; a deleted row that the server
// knows is kept aside with its baseline values. The baseline is the content at the last load or
// merge.
//
// Log rules: an update keeps the baseline values as its old values through any number of
// modifications; a row inserted and then deleted leaves nothing; a modified row that is deleted
// is a delete with its baseline values; a row edited back to its baseline values leaves the log.
// Changes come out in the order in which each row first changed. With logging off, changes are
// applied to the baseline itself.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gateway/data_packet.h"
#include "gateway/packed_row.h"

namespace vnd {

class RowStore {
public:
    // Replaces the content with the packet's rows, converted to what each field stores and
    // checked; throws RecordSetError, leaving the content as it was, when a row is malformed.
    void load(const DataPacket& packet);
    void clear();

    int size() const { return int(rows_.size()); }
    Value get(int row, int field) const {
        return rows_[std::size_t(row)].values.get(kinds_, field);
    }
    std::vector<Value> unpack(int row) const {
        return rows_[std::size_t(row)].values.unpack(kinds_);
    }
    std::vector<Row> posted() const;  // every row but one being typed
    // First row whose fields hold the values (already converted to the fields' kinds), or -1.
    int find(std::span<const int> fields, std::span<const Value> values) const;

    // A new row being typed: a place in the order until it is posted or dropped.
    void insertNew(int position);
    bool typing(int row) const { return rows_[std::size_t(row)].status == Status::Typing; }
    void dropNew(int position);
    void post(int row, std::span<const Value> values);
    void remove(int row);

    // For a row that the next save inserts (posted as new, or being typed), its number among
    // the inserts of that save's change log, from 1; none for any other row.
    std::optional<int> newRowNumber(int row) const;

    int pendingCount() const { return pending_; }
    std::vector<Change> changes() const;
    void merge();
    void cancelUpdates();
    bool logChanges() const { return logChanges_; }
    void setLogChanges(bool on) { logChanges_ = on; }

private:
    enum class Status : std::uint8_t {
        Unchanged,  // as at the baseline
        Inserted,   // posted new row, logged as an insert
        Modified,   // logged as an update; `original` holds the baseline values
        Typing,     // new row not posted yet
    };

    struct Entry {
        PackedRow values;
        PackedRow original;
        std::uint32_t logOrder = 0;  // order of the row's first logged change
        std::uint32_t ordinal = 0;   // place among the baseline rows, to restore deleted rows
        Status status = Status::Unchanged;
    };

    struct Deleted {
        PackedRow original;
        std::uint32_t logOrder = 0;
        std::uint32_t ordinal = 0;
    };

    void postEdit(Entry& row, std::span<const Value> values);
    void resetLog();

    std::vector<StorageKind> kinds_;
    std::vector<Entry> rows_;
    std::vector<Deleted> deleted_;
    int pending_ = 0;
    std::uint32_t nextLogOrder_ = 1;
    bool logChanges_ = true;
};

}  // namespace vnd
