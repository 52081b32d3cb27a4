#pragma once
// RecordSet: an in-memory table of rows with named, typed fields, a current row, a state
// (inactive, browse, edit, insert), the events of a classic dataset and a change log.
//
// - Content: loadFromPacket replaces everything (state Browse, first row current, log empty);
//   toPacket gives the whole content; close drops it (state Inactive).
// - Editing: edit/insert/append start an edit of the current or a new row; field setters work
//   only then; post stores the row and logs the change, cancel discards it. Moving to another
//   row while editing posts the row first when it was modified and cancels the edit otherwise.
// - Change log: every row inserted, modified or deleted since the baseline (last load or
//   merge), with the net effect of its changes (rules in row_store.h).
// - Refused operations throw RecordSetError (Portuguese text) and change nothing.
// Everything runs on one thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/bookmark.h"
#include "gateway/data_packet.h"
#include "gateway/field_properties.h"
#include "gateway/observer_list.h"
#include "gateway/record_field.h"
#include "gateway/record_set_events.h"
#include "gateway/record_set_state.h"
#include "gateway/row_store.h"

namespace vnd {

class RecordSet {
public:
    explicit RecordSet(std::string name = {});
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    const std::string& name() const { return name_; }

    // --- state and whole content
    RecordSetState state() const { return state_; }
    bool active() const { return state_ != RecordSetState::Inactive; }
    void loadFromPacket(const DataPacket& packet);
    DataPacket toPacket() const;  // posted values; a row being typed is not included
    void close();

    // --- fields (the list stays after close, until the next load)
    const std::vector<FieldDef>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(std::string_view name) const { return findField(fields_, name); }
    RecordField field(std::string_view name);  // throws RecordSetError for an unknown name
    RecordField field(int index);
    // Settings of a field by name, kept across loads; usable before the first load.
    FieldProperties& fieldProperties(std::string_view name);
    const FieldProperties& fieldProperties(int index) const;

    // --- values
    Value value(int field) const;  // current row; the typed values while editing
    Value valueAt(int row, int field) const;
    // Text shown for a value: the field's display translation, else its display text.
    std::string displayTextAt(int row, int field) const;
    void setValue(int field, const Value& value);
    bool modified() const { return modified_; }  // a value was set since edit/insert

    // --- navigation
    int rowCount() const { return rows_.size(); }
    bool isEmpty() const { return rows_.size() == 0; }
    int currentRow() const { return current_; }  // -1 when inactive or empty
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);

    // --- bookmarks and search
    void setKeyFields(std::vector<std::string> names) { keyFields_ = std::move(names); }
    const std::vector<std::string>& keyFields() const { return keyFields_; }
    Bookmark bookmark() const;  // of the current row; empty when there is none
    bool gotoBookmark(const Bookmark& bookmark);
    // Makes current the first row whose fields (names separated by ';') hold the values;
    // false, without moving, when no row does.
    bool locate(std::string_view fieldNames, const std::vector<Value>& values);

    // --- editing
    void edit();
    void insert();  // new row before the current one
    void append();  // new row at the end
    void post();
    void cancel();  // does nothing outside Edit and Insert
    void deleteRow();

    // --- change log
    int pendingChangeCount() const { return rows_.pendingCount(); }
    // For a current row that the next save inserts (being inserted, or posted as new and not
    // merged yet), its number among the inserts of that save, from 1; otherwise none.
    std::optional<int> newRowNumber() const;
    ChangeLog changeLog() const;
    void mergeChangeLog();  // the current content becomes the baseline
    void cancelUpdates();   // back to the baseline
    bool logChanges() const { return rows_.logChanges(); }
    void setLogChanges(bool on) { rows_.setLogChanges(on); }

    // --- events and bound controls
    RecordSetEvents& events() { return events_; }
    void addObserver(RecordSetObserver* observer) { observers_.add(observer); }
    void removeObserver(RecordSetObserver* observer) { observers_.remove(observer); }
    void disableControls() { observers_.hold(); }
    void enableControls() { observers_.release(); }
    bool controlsDisabled() const { return observers_.holding(); }

private:
    std::string inThisSet() const;  // " cdsNAME" for messages, or nothing
    void requireActive(std::string_view operation) const;
    void requireEditing(std::string_view operation) const;
    void requireRow(int row) const;
    void requireField(int field) const;
    // Before moving while editing: posts a modified row, cancels an untouched one.
    void checkBrowseMode();
    void beginNewRow(bool atEnd);
    void moveCurrent(int row, bool atBof, bool atEof);
    // Runs the event's handlers in order; false when one reloaded or closed the record set, in
    // which case neither the remaining handlers nor the calling operation go on.
    bool fire(const RecordSetEvent& event);
    void setState(RecordSetState state);
    // Drops the edited or typed values and returns to browse. Observers hear first of the rows,
    // already reading the stored values, then of the state when it changed.
    enum class RowsNotice { CurrentRow, Reloaded };
    void leaveEditing(RowsNotice notice);
    std::vector<int> fieldIndexes(std::string_view names) const;

    std::string name_;
    RecordSetState state_ = RecordSetState::Inactive;
    std::vector<FieldDef> fields_;
    std::vector<FieldProperties*> properties_;  // per field, into fieldSettings_
    std::map<std::string, FieldProperties, std::less<>> fieldSettings_;  // by upper-case name

    RowStore rows_;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::vector<Value> buffer_;  // the row being edited or typed
    bool modified_ = false;

    std::vector<std::string> keyFields_;

    RecordSetEvents events_;
    ObserverList observers_;
    std::uint64_t generation_ = 0;  // changes on every load and close
};

}  // namespace vnd
