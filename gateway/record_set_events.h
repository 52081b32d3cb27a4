#pragma once
// The handlers a screen attaches to a record set. They run in the order of a classic dataset:
//   post:   beforePost, (row stored, state Browse), afterPost
//   cancel: beforeCancel, (edit discarded, state Browse), afterCancel
//   insert: beforeInsert, beforeScroll, (new row, state Insert), onNewRecord, afterInsert,
//           afterScroll
//   edit:   beforeEdit, (state Edit), afterEdit
//   delete: beforeDelete, beforeScroll, (row removed, state Browse), afterDelete, afterScroll
//   scroll: beforeScroll, (current row moves), afterScroll; afterScroll also runs after a load
// A before-handler refuses the operation by throwing (Abort for a silent refusal); the record
// set is then left as it was. A handler may reload or close the record set; the operation then
// runs none of its remaining handlers.

#include <functional>

namespace vnd {

class RecordSet;

using RecordSetHandler = std::function<void(RecordSet&)>;

struct RecordSetEvents {
    RecordSetHandler beforePost;
    RecordSetHandler afterPost;
    RecordSetHandler beforeCancel;
    RecordSetHandler afterCancel;
    RecordSetHandler beforeInsert;
    RecordSetHandler afterInsert;
    RecordSetHandler onNewRecord;
    RecordSetHandler beforeDelete;
    RecordSetHandler afterDelete;
    RecordSetHandler beforeEdit;
    RecordSetHandler afterEdit;
    RecordSetHandler beforeScroll;
    RecordSetHandler afterScroll;
};

}  // namespace vnd
