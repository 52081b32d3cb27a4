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
//
// Each event keeps a list of handlers, run in the order they were added, so that the parts of a
// screen that follow one record set (its saving, its tab's handlers) each add their own. Setting
// the handler of an event that has one already is a programming error (std::logic_error), never
// a silent replacement; setting none removes them all.

#include <functional>
#include <vector>

namespace vnd {

class RecordSet;

using RecordSetHandler = std::function<void(RecordSet&)>;

class RecordSetEvent {
public:
    // Appends a handler.
    void add(RecordSetHandler handler);
    // The event's only handler; an empty one removes every handler.
    RecordSetEvent& operator=(RecordSetHandler handler);

    explicit operator bool() const { return !handlers_.empty(); }
    const std::vector<RecordSetHandler>& handlers() const { return handlers_; }

private:
    std::vector<RecordSetHandler> handlers_;
};

struct RecordSetEvents {
    RecordSetEvent beforePost;
    RecordSetEvent afterPost;
    RecordSetEvent beforeCancel;
    RecordSetEvent afterCancel;
    RecordSetEvent beforeInsert;
    RecordSetEvent afterInsert;
    RecordSetEvent onNewRecord;
    RecordSetEvent beforeDelete;
    RecordSetEvent afterDelete;
    RecordSetEvent beforeEdit;
    RecordSetEvent afterEdit;
    RecordSetEvent beforeScroll;
    RecordSetEvent afterScroll;
};

}  // namespace vnd
