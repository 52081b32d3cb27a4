#pragma once
// The states of a record set: closed, browsing rows, editing the current row, inserting a row.

namespace vnd {

enum class RecordSetState { Inactive, Browse, Edit, Insert };

inline bool isEditing(RecordSetState state) {
    return state == RecordSetState::Edit || state == RecordSetState::Insert;
}

}  // namespace vnd
