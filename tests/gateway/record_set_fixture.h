/*
 * Shared helpers for the record set tests: Value builders, a three-row branch packet with nulls in
 * several columns, a reader for one text column, and an observer that logs handler calls and state
 * notices into one ordered list. EventRecorder assigns a handler to each event it logs. Because
 * assigning over a set handler throws std::logic_error (state tests), it must be built on a record
 * set whose logged events are still unset.
 */
#pragma once
// Small branch table and an event recorder shared by the record set tests.

#include <string>
#include <vector>

#include "gateway/record_set.h"
#include "gateway/record_set_observer.h"

namespace vnd::testing {

// Builders for std::string and std::int64_t Values, the kinds that text and Integer fields store.
inline Value text(const char* s) { return std::string(s); }
inline Value integer(std::int64_t n) { return n; }

// Row 1 has null VRTAXA and DTCADASTRO, and row 2 has a null QTDIAS. These are used by the null
// reads and by locate with a null value.
inline DataPacket branches() {
    DataPacket p;
    p.fields = {{"CDFILIAL", FieldType::String, 4},
                {"NMFILIAL", FieldType::String, 20},
                {"QTDIAS", FieldType::Integer, 0},
                {"VRTAXA", FieldType::Float, 0},
                {"DTCADASTRO", FieldType::Date, 0}};
    p.rows = {{text("0001"), text("Matriz"), integer(30), 1.5, text("2026-01-10")},
              {text("0002"), text("Centro"), integer(15), Value{}, Value{}},
              {text("0003"), text("Praia"), Value{}, 2.25, text("2026-03-01")}};
    return p;
}

// The values of a text field in row order, "<null>" for null.
inline std::vector<std::string> column(RecordSet& rs, const char* field) {
    std::vector<std::string> values;
    int f = rs.fieldIndex(field);
    for (int r = 0; r < rs.rowCount(); ++r) {
        Value v = rs.valueAt(r, f);
        // This works only for text columns, since std::get throws std::bad_variant_access on a
        // non-null value of another kind.
        values.push_back(isNull(v) ? "<null>" : std::get<std::string>(v));
    }
    return values;
}

// Records every event handler call and every state notification, in order.
class EventRecorder : public RecordSetObserver {
public:
    // Hooks all thirteen events plus stateChanged, so handler calls and state notices land in one
    // list in the order they really happen.
    explicit EventRecorder(RecordSet& rs) : rs_(rs) {
        RecordSetEvents& e = rs.events();
        e.beforePost = log("beforePost");
        e.afterPost = log("afterPost");
        e.beforeCancel = log("beforeCancel");
        e.afterCancel = log("afterCancel");
        e.beforeInsert = log("beforeInsert");
        e.afterInsert = log("afterInsert");
        e.onNewRecord = log("onNewRecord");
        e.beforeDelete = log("beforeDelete");
        e.afterDelete = log("afterDelete");
        e.beforeEdit = log("beforeEdit");
        e.afterEdit = log("afterEdit");
        e.beforeScroll = log("beforeScroll");
        e.afterScroll = log("afterScroll");
        rs.addObserver(this);
    }
    // rs_ is a reference, so the record set must outlive the recorder.
    ~EventRecorder() override { rs_.removeObserver(this); }

    void stateChanged() override {
        // Indexed by int(state()), so this list must follow the order of RecordSetState's values.
        static const char* names[] = {"Inactive", "Browse", "Edit", "Insert"};
        calls.push_back(std::string("state:") + names[int(rs_.state())]);
    }

    std::vector<std::string> calls;

private:
    // Each handler captures the recorder and its own copy of the name.
    RecordSetHandler log(std::string name) {
        return [this, name](RecordSet&) { calls.push_back(name); };
    }

    RecordSet& rs_;
};

}  // namespace vnd::testing
