/*
 * Holds a record set's rows in packed form, keeping the change log inside the rows themselves.
 * Each entry has a status, its baseline ordinal and, once changed, a log order and the values it
 * had before; deleted rows are kept apart in deleted_. load and clear start a new baseline, and
 * the editing calls move rows between statuses while adjusting pending_. changes() rebuilds the
 * log in the order it was made, merge accepts it as the new baseline, and cancelUpdates returns to
 * the old one.
 */
#include "gateway/row_store.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gateway/field_value.h"
#include "gateway/record_set_error.h"

namespace vnd {

void RowStore::load(const DataPacket& packet) {
    // Built aside first: a malformed row leaves the current content untouched.
    std::vector<StorageKind> kinds;
    kinds.reserve(packet.fields.size());
    for (const FieldDef& f : packet.fields) kinds.push_back(storageKind(f.type));

    std::vector<Entry> rows;
    rows.reserve(packet.rows.size());
    std::vector<Value> converted;
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const Row& row = packet.rows[r];
        if (row.size() != packet.fields.size()) {
            throw RecordSetError("A linha " + std::to_string(r + 1) + " do pacote tem " +
                                 std::to_string(row.size()) + " valores; são esperados " +
                                 std::to_string(packet.fields.size()) + ".");
        }
        // The check stops at the first value not already in stored form; the row is then converted
        // value by value, with the converted buffer reused across rows.
        bool stored = true;
        for (std::size_t f = 0; f < row.size() && stored; ++f) {
            stored = isStoredForm(packet.fields[f], row[f]);
        }
        Entry& entry = rows.emplace_back();
        // The position in the packet becomes the baseline ordinal that cancelUpdates later uses to
        // put deleted rows back in order.
        entry.ordinal = std::uint32_t(r);
        if (stored) {
            entry.values = PackedRow::pack(kinds, row);
        } else {
            converted.resize(row.size());
            for (std::size_t f = 0; f < row.size(); ++f) {
                converted[f] = toFieldValue(packet.fields[f], row[f]);
            }
            entry.values = PackedRow::pack(kinds, converted);
        }
    }
    // Content is replaced only after every row has been built; deleted_ is emptied by swapping
    // with an empty vector, which also frees its capacity.
    kinds_ = std::move(kinds);
    rows_ = std::move(rows);
    std::vector<Deleted>().swap(deleted_);
    resetLog();
}

void RowStore::clear() {
    std::vector<Entry>().swap(rows_);
    std::vector<Deleted>().swap(deleted_);
    resetLog();
}

void RowStore::resetLog() {
    pending_ = 0;
    // Log orders restart at 1, while merge and cancelUpdates give unlogged rows the order 0.
    nextLogOrder_ = 1;
}

std::vector<Row> RowStore::posted() const {
    std::vector<Row> rows;
    rows.reserve(rows_.size());
    for (const Entry& row : rows_) {
        // A row still being typed has not been posted and is left out.
        if (row.status != Status::Typing) rows.push_back(row.values.unpack(kinds_));
    }
    return rows;
}

// Returns the index of the first posted row whose listed fields equal the given values pair by
// pair, or -1 when there is none. values needs at least as many elements as fields, and an empty
// fields list matches the first posted row.
int RowStore::find(std::span<const int> fields, std::span<const Value> values) const {
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].status == Status::Typing) continue;
        bool match = true;
        for (std::size_t i = 0; i < fields.size() && match; ++i) {
            match = rows_[r].values.get(kinds_, fields[i]) == values[i];
        }
        if (match) return int(r);
    }
    return -1;
}

void RowStore::insertNew(int position) {
    Entry entry;
    entry.status = Status::Typing;
    // A new row takes the place of the baseline row before it, so that restoring deleted rows
    // keeps the order.
    entry.ordinal = position == 0 ? 0 : rows_[std::size_t(position - 1)].ordinal;
    rows_.insert(rows_.begin() + position, std::move(entry));
}

std::optional<int> RowStore::newRowNumber(int row) const {
    const Entry& entry = rows_[std::size_t(row)];
    const bool typing = entry.status == Status::Typing;
    if (!typing && entry.status != Status::Inserted) return std::nullopt;
    // Changes come out in log order, and a row being typed will be logged last.
    int number = 1;
    for (const Entry& other : rows_) {
        if (other.status == Status::Inserted && (typing || other.logOrder < entry.logOrder)) {
            ++number;
        }
    }
    return number;
}

// Erases whatever row is at position, without touching pending_ or deleted_.
void RowStore::dropNew(int position) { rows_.erase(rows_.begin() + position); }

void RowStore::post(int position, std::span<const Value> values) {
    Entry& row = rows_[std::size_t(position)];
    if (row.status != Status::Typing) {
        postEdit(row, values);
        return;
    }
    row.values = PackedRow::pack(kinds_, values);
    // When changes are logged, the posted row becomes one pending Insert; otherwise it joins the
    // baseline at once as Unchanged.
    if (logChanges_) {
        row.status = Status::Inserted;
        row.logOrder = nextLogOrder_++;
        ++pending_;
    } else {
        row.status = Status::Unchanged;
    }
}

void RowStore::postEdit(Entry& row, std::span<const Value> values) {
    PackedRow packed = PackedRow::pack(kinds_, values);
    // Compares the other row's unpacked values with the given values, not the packed forms.
    const auto same = [&](const PackedRow& other) {
        return std::ranges::equal(other.unpack(kinds_), values);
    };
    switch (row.status) {
        case Status::Unchanged:
            if (!logChanges_) {
                row.values = std::move(packed);
            } else if (!same(row.values)) {
                row.original = std::move(row.values);
                row.values = std::move(packed);
                row.status = Status::Modified;
                row.logOrder = nextLogOrder_++;
                ++pending_;
            }
            return;
        case Status::Modified:
            if (logChanges_ && same(row.original)) {
                // Edited back to the baseline: nothing left to send.
                row.values = std::move(row.original);
                row.original = PackedRow();
                row.status = Status::Unchanged;
                --pending_;
            } else {
                // A modified row keeps its first log order and its original; only the current
                // values change.
                row.values = std::move(packed);
            }
            return;
        case Status::Inserted:
        case Status::Typing:
            // An Inserted row stays a single Insert that carries the latest values.
            row.values = std::move(packed);
            return;
    }
}

void RowStore::remove(int position) {
    Entry& row = rows_[std::size_t(position)];
    switch (row.status) {
        case Status::Inserted:
            --pending_;  // never reached the server: no trace
            break;
        // The delete keeps the update's log order and the baseline values, and pending_ is left
        // unchanged because one change replaces the other.
        case Status::Modified:
            if (logChanges_) {
                // The update turns into a delete of the row as the server has it.
                deleted_.push_back({std::move(row.original), row.logOrder, row.ordinal});
            } else {
                --pending_;
            }
            break;
        case Status::Unchanged:
            if (logChanges_) {
                // A baseline row's delete takes a fresh log order and adds one pending change.
                deleted_.push_back({std::move(row.values), nextLogOrder_++, row.ordinal});
                ++pending_;
            }
            break;
        case Status::Typing:
            break;
    }
    rows_.erase(rows_.begin() + position);
}

std::vector<Change> RowStore::changes() const {
    // Pairs each change with its log order; pending_ is only used as the reserve size.
    std::vector<std::pair<std::uint32_t, Change>> logged;
    logged.reserve(std::size_t(pending_));
    for (const Entry& row : rows_) {
        if (row.status == Status::Inserted) {
            logged.push_back({row.logOrder, {ChangeOp::Insert, {}, row.values.unpack(kinds_)}});
        } else if (row.status == Status::Modified) {
            logged.push_back(
                {row.logOrder,
                 {ChangeOp::Update, row.original.unpack(kinds_), row.values.unpack(kinds_)}});
        }
    }
    for (const Deleted& row : deleted_) {
        logged.push_back({row.logOrder, {ChangeOp::Delete, row.original.unpack(kinds_), {}}});
    }
    // Sorting by log order puts the changes in the order they were made; Unchanged and Typing rows
    // contribute nothing.
    std::ranges::sort(logged, {}, [](const auto& item) { return item.first; });
    std::vector<Change> changes;
    changes.reserve(logged.size());
    for (auto& item : logged) changes.push_back(std::move(item.second));
    return changes;
}

void RowStore::merge() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Entry& row = rows_[i];
        // A row being typed keeps its status. Every posted row becomes the new baseline, with its
        // ordinal set to its current index.
        if (row.status == Status::Typing) continue;
        row.status = Status::Unchanged;
        row.original = PackedRow();
        row.logOrder = 0;
        row.ordinal = std::uint32_t(i);
    }
    std::vector<Deleted>().swap(deleted_);
    resetLog();
}

void RowStore::cancelUpdates() {
    // Sorting by ordinal lets one forward walk interleave deleted rows with the kept ones.
    std::ranges::sort(deleted_, {}, &Deleted::ordinal);
    std::vector<Entry> restored;
    restored.reserve(rows_.size() + deleted_.size());
    auto deleted = deleted_.begin();
    // Deleted rows go back before the rows that came after them in the baseline.
    auto restoreDeletedUpTo = [&](std::uint32_t ordinal) {
        // With baseline ordinals 0 to 3 and rows 1 and 3 deleted, kept row 0 restores nothing,
        // kept row 2 first restores row 1, and the final call restores row 3.
        for (; deleted != deleted_.end() && deleted->ordinal <= ordinal; ++deleted) {
            Entry& row = restored.emplace_back();
            row.values = std::move(deleted->original);
            row.ordinal = deleted->ordinal;
        }
    };
    for (Entry& row : rows_) {
        // Inserted rows and rows being typed are not copied, so they disappear.
        if (row.status == Status::Inserted || row.status == Status::Typing) continue;
        restoreDeletedUpTo(row.ordinal);
        if (row.status == Status::Modified) {
            row.values = std::move(row.original);
            row.original = PackedRow();
        }
        row.status = Status::Unchanged;
        row.logOrder = 0;
        restored.push_back(std::move(row));
    }
    // Deleted rows whose ordinals lie past every kept row go at the end.
    restoreDeletedUpTo(UINT32_MAX);
    rows_ = std::move(restored);
    std::vector<Deleted>().swap(deleted_);
    resetLog();
}

}  // namespace vnd
