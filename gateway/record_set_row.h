#pragma once
// How a record set keeps one row and its place in the change log.

#include <cstdint>

#include "gateway/packed_row.h"

namespace vnd {

enum class RowStatus : std::uint8_t {
    Unchanged,  // as at the baseline (last load or merge)
    Inserted,   // posted new row, logged as an insert
    Modified,   // logged as an update; `original` holds the baseline values
    Inserting,  // new row being typed (Insert state), not posted yet
};

struct RowEntry {
    PackedRow values;
    PackedRow original;
    std::uint32_t logOrder = 0;  // order of the row's first logged change
    std::uint32_t ordinal = 0;   // place among the baseline rows, to restore deleted rows
    RowStatus status = RowStatus::Unchanged;
};

struct DeletedRow {
    PackedRow original;
    std::uint32_t logOrder = 0;
    std::uint32_t ordinal = 0;
};

}  // namespace vnd
