/*
 * Implements the record set as a row store plus a current row index, bof/eof flags, an edit buffer
 * and a state. Most operations check their preconditions, run the before-handlers through fire,
 * change the rows and then notify observers. While editing, and while a new row is being typed,
 * the buffer holds the whole current row, and the value readers use it instead of the store for
 * that row. generation_ grows on each load and close, so fire can tell when a handler reloaded or
 * closed the set and can stop the operation. Navigation, locate and new rows first call
 * checkBrowseMode, which posts or cancels an edit in progress.
 */
#include "gateway/record_set.h"

#include <algorithm>
#include <utility>

#include "gateway/field_value.h"
#include "gateway/record_set_error.h"

namespace vnd {

namespace {

// Only ASCII a–z are raised. Other bytes, including those of UTF-8 accented letters, pass through
// unchanged, so names match without regard to case only in their ASCII letters.
std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

// Strips spaces only, not tabs or newlines. For example, "A ; B" split on ';' gives "A" and "B".
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

RecordSet::RecordSet(std::string name) : name_(std::move(name)) {}

// --- checks

std::string RecordSet::inThisSet() const { return name_.empty() ? "" : " " + name_; }

void RecordSet::requireActive(std::string_view operation) const {
    if (state_ != RecordSetState::Inactive) return;
    throw RecordSetError("Não é possível " + std::string(operation) + ": o conjunto de dados" +
                         inThisSet() + " está fechado.");
}

// Checks active first, so a closed set reports the closed message rather than the not-editing one.
void RecordSet::requireEditing(std::string_view operation) const {
    requireActive(operation);
    if (isEditing(state_)) return;
    throw RecordSetError("Não é possível " + std::string(operation) + ": o conjunto de dados" +
                         inThisSet() + " não está em edição nem em inclusão.");
}

void RecordSet::requireRow(int row) const {
    if (row >= 0 && row < rowCount()) return;
    // The message counts rows from 1, so index 0 is reported as row 1.
    throw RecordSetError("A linha " + std::to_string(row + 1) + " não existe no conjunto de dados" +
                         inThisSet() + ".");
}

void RecordSet::requireField(int field) const {
    if (field >= 0 && field < fieldCount()) return;
    throw RecordSetError("O campo de número " + std::to_string(field + 1) +
                         " não existe no conjunto de dados" + inThisSet() + ".");
}

// --- handlers and state

bool RecordSet::fire(const RecordSetEvent& event) {
    // An event with no handlers counts as not interrupted.
    if (!event) return true;
    // loadFromPacket and close bump generation_, so a different value after a handler means the
    // set was reloaded or closed underneath the running operation.
    const std::uint64_t generation = generation_;
    // A handler may change the event's handlers while it runs: the ones of the moment run.
    const std::vector<RecordSetHandler> handlers = event.handlers();
    for (const RecordSetHandler& handler : handlers) {
        handler(*this);
        if (generation_ != generation) return false;
    }
    return true;
}

// Observers hear of a state change only when the state actually differs.
void RecordSet::setState(RecordSetState state) {
    if (state_ == state) return;
    state_ = state;
    observers_.stateChanged();
}

// Sets state_ directly instead of calling setState, so observers first hear about the rows and
// then, only if the set was editing, about the state.
void RecordSet::leaveEditing(RowsNotice notice) {
    buffer_.clear();
    modified_ = false;
    // The state must be captured before it is reset to Browse; otherwise the state notice could
    // never be sent.
    const bool wasEditing = isEditing(state_);
    state_ = RecordSetState::Browse;
    if (notice == RowsNotice::Reloaded) {
        observers_.dataReloaded();
    } else {
        observers_.currentRowChanged();
    }
    if (wasEditing) observers_.stateChanged();
}

// A handler run by post or cancel may close or reload the set, so callers check active() again
// afterwards.
void RecordSet::checkBrowseMode() {
    if (!isEditing(state_)) return;
    if (modified_) {
        post();
    } else {
        cancel();
    }
}

// --- whole content

void RecordSet::loadFromPacket(const DataPacket& packet) {
    rows_.load(packet);  // throws, changing nothing, for a malformed packet
    // Bumped only after rows_.load succeeds, so a malformed packet leaves both the rows and the
    // generation as they were.
    ++generation_;
    fields_ = packet.fields;
    properties_.clear();
    // Each pointer refers to a node of the std::map, and those nodes stay in place when other
    // names are added later, so the pointers remain valid across later fieldProperties calls.
    for (const FieldDef& f : fields_) properties_.push_back(&fieldProperties(f.name));
    buffer_.clear();
    modified_ = false;
    // An empty packet gives current -1 with bof and eof both true; a non-empty one gives row 0
    // with bof true and eof false.
    current_ = rows_.size() == 0 ? -1 : 0;
    bof_ = true;
    eof_ = current_ < 0;
    // Observers of the reload read the new rows, so the set is already browsing when they
    // hear of it; the state change is reported after the reload, as always.
    const bool stateChanges = state_ != RecordSetState::Browse;
    state_ = RecordSetState::Browse;
    observers_.dataReloaded();
    if (stateChanges) observers_.stateChanged();
    if (current_ >= 0) fire(events_.afterScroll);
}

// Closing an already closed set does nothing: no notice and no generation bump. fields_ and the
// field settings are kept.
void RecordSet::close() {
    if (state_ == RecordSetState::Inactive) return;
    ++generation_;
    rows_.clear();
    buffer_.clear();
    modified_ = false;
    current_ = -1;
    bof_ = true;
    eof_ = true;
    observers_.dataReloaded();
    setState(RecordSetState::Inactive);
}

DataPacket RecordSet::toPacket() const { return {fields_, rows_.posted()}; }

// --- fields and values

RecordField RecordSet::field(std::string_view name) {
    int index = fieldIndex(name);
    if (index < 0) {
        throw RecordSetError("Campo " + std::string(name) + " não encontrado no conjunto de dados" +
                             inThisSet() + ".");
    }
    return RecordField(*this, index);
}

RecordField RecordSet::field(int index) {
    requireField(index);
    return RecordField(*this, index);
}

FieldProperties& RecordSet::fieldProperties(std::string_view name) {
    // try_emplace creates default settings the first time a name is seen. Because the key is
    // upper-cased, "Nome" and "NOME" share one entry.
    return fieldSettings_.try_emplace(upperCase(name)).first->second;
}

const FieldProperties& RecordSet::fieldProperties(int index) const {
    requireField(index);
    return *properties_[std::size_t(index)];
}

Value RecordSet::value(int field) const {
    requireActive("ler um campo");
    requireField(field);
    // The order of these checks matters. The edit buffer comes first, then no row (a null Value),
    // then a row being typed, and finally the stored row.
    if (isEditing(state_)) return buffer_[std::size_t(field)];
    if (current_ < 0) return {};
    // Observers hear of a new row before the insert state: its values are in the buffer.
    if (rows_.typing(current_)) return buffer_[std::size_t(field)];
    return rows_.get(current_, field);
}

Value RecordSet::valueAt(int row, int field) const {
    requireActive("ler um campo");
    requireField(field);
    requireRow(row);
    // The buffer stands only for the current row; every other row is read from the store.
    if ((isEditing(state_) || rows_.typing(row)) && row == current_) {
        return buffer_[std::size_t(field)];
    }
    return rows_.get(row, field);
}

std::string RecordSet::displayTextAt(int row, int field) const {
    requireField(field);
    // A negative row on an empty set is formatted as a null value instead of failing in
    // requireRow. On a non-empty set, a negative row still throws.
    Value stored = row < 0 && isEmpty() ? Value{} : valueAt(row, field);
    const FieldProperties& props = fieldProperties(field);
    if (props.displayTranslation) return props.displayTranslation(stored);
    return displayText(fields_[std::size_t(field)], stored);
}

void RecordSet::setValue(int field, const Value& value) {
    requireField(field);
    requireEditing("alterar o campo " + fields_[std::size_t(field)].name);
    // If toFieldValue throws RecordSetError for a value the field cannot take, nothing is assigned
    // and modified_ stays as it was.
    buffer_[std::size_t(field)] = toFieldValue(fields_[std::size_t(field)], value);
    modified_ = true;
    observers_.fieldChanged(field);
}

// --- navigation

void RecordSet::moveCurrent(int row, bool atBof, bool atEof) {
    if (!fire(events_.beforeScroll)) return;
    const int previous = current_;
    // Only the upper end is clamped. For example, row 7 on 5 rows becomes 4.
    current_ = isEmpty() ? -1 : std::min(row, rowCount() - 1);
    bof_ = atBof || isEmpty();
    eof_ = atEof || isEmpty();
    // Observers hear of a move only when the index changed, but afterScroll runs anyway, as when
    // next on the last row only sets eof.
    if (current_ != previous) observers_.currentRowChanged();
    fire(events_.afterScroll);
}

void RecordSet::first() {
    requireActive("ir ao primeiro registro");
    checkBrowseMode();
    if (active()) moveCurrent(0, true, false);
}

void RecordSet::last() {
    requireActive("ir ao último registro");
    checkBrowseMode();
    if (active()) moveCurrent(rowCount() - 1, false, true);
}

void RecordSet::next() {
    requireActive("ir ao próximo registro");
    checkBrowseMode();
    // next at eof is a no-op and fires no events. For 3 rows with current 2, next keeps current 2,
    // sets eof and still fires the scroll events.
    if (!active() || eof_) return;
    if (current_ + 1 < rowCount()) {
        moveCurrent(current_ + 1, false, false);
    } else {
        moveCurrent(current_, false, true);
    }
}

void RecordSet::prior() {
    requireActive("ir ao registro anterior");
    checkBrowseMode();
    if (!active() || bof_) return;
    if (current_ > 0) {
        moveCurrent(current_ - 1, false, false);
    } else {
        moveCurrent(current_, true, false);
    }
}

void RecordSet::moveTo(int row) {
    requireActive("mudar de registro");
    // The first check refuses a bad row before any post or cancel runs. The second check is needed
    // because cancelling an untouched new row removes it. For example, with 5 rows including such
    // a row, moveTo(4) passes the first check, but after the cancel only 4 rows remain and the
    // second check throws.
    requireRow(row);
    checkBrowseMode();
    if (!active()) return;
    requireRow(row);
    moveCurrent(row, false, false);
}

// --- bookmarks and search

std::vector<int> RecordSet::fieldIndexes(std::string_view names) const {
    std::vector<int> indexes;
    while (true) {
        std::size_t end = names.find(';');
        std::string_view name = trimmed(names.substr(0, end));
        int index = fieldIndex(name);
        if (index < 0) {
            throw RecordSetError("Campo " + std::string(name) +
                                 " não encontrado no conjunto de dados" + inThisSet() + ".");
        }
        indexes.push_back(index);
        // Names are read up to the last ';'. Duplicates are kept and each unknown name throws.
        if (end == std::string_view::npos) return indexes;
        names.remove_prefix(end + 1);
    }
}

Bookmark RecordSet::bookmark() const {
    Bookmark mark;
    if (!active() || current_ < 0) return mark;
    // Without key fields, the bookmark records every field. valueAt returns buffer values for the
    // current row while it is being edited.
    if (keyFields_.empty()) {
        for (int f = 0; f < fieldCount(); ++f) {
            mark.fields.push_back(fields_[std::size_t(f)].name);
            mark.values.push_back(valueAt(current_, f));
        }
        return mark;
    }
    for (const std::string& name : keyFields_) {
        int index = fieldIndexes(name).front();
        mark.fields.push_back(fields_[std::size_t(index)].name);
        mark.values.push_back(valueAt(current_, index));
    }
    return mark;
}

bool RecordSet::gotoBookmark(const Bookmark& mark) {
    if (mark.empty()) return false;
    std::string names;
    // The names are joined with ';' so that locate can split them again.
    for (const std::string& name : mark.fields) names += (names.empty() ? "" : ";") + name;
    return locate(names, mark.values);
}

bool RecordSet::locate(std::string_view fieldNames, const std::vector<Value>& values) {
    requireActive("localizar um registro");
    const std::vector<int> indexes = fieldIndexes(fieldNames);
    if (indexes.size() != values.size()) {
        throw RecordSetError("A localização recebeu " + std::to_string(indexes.size()) +
                             " campos e " + std::to_string(values.size()) + " valores.");
    }
    std::vector<Value> wanted;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // Values are converted before checkBrowseMode, so a value no field can hold returns false
        // without posting or cancelling the edit.
        try {
            wanted.push_back(toFieldValue(fields_[std::size_t(indexes[i])], values[i]));
        } catch (const RecordSetError&) {
            return false;  // a value the field cannot hold matches no row
        }
    }
    checkBrowseMode();
    if (!active()) return false;
    const int row = rows_.find(indexes, wanted);
    if (row < 0) return false;
    moveCurrent(row, false, false);
    return true;
}

// --- editing

void RecordSet::edit() {
    requireActive("alterar");
    // Calling edit while already editing is a no-op and fires no events.
    if (isEditing(state_)) return;
    if (isEmpty()) {
        throw RecordSetError("Não há registro para alterar no conjunto de dados" + inThisSet() +
                             ".");
    }
    if (!fire(events_.beforeEdit)) return;
    // The buffer starts as a copy of the stored row, and modified_ is reset.
    buffer_ = rows_.unpack(current_);
    modified_ = false;
    setState(RecordSetState::Edit);
    fire(events_.afterEdit);
}

void RecordSet::insert() { beginNewRow(false); }

void RecordSet::append() { beginNewRow(true); }

void RecordSet::beginNewRow(bool atEnd) {
    requireActive("incluir");
    checkBrowseMode();
    if (!active()) return;
    if (!fire(events_.beforeInsert)) return;
    if (!fire(events_.beforeScroll)) return;
    const int previous = current_;
    // For example, append on 3 rows uses position 3, while insert uses the current row, or 0 when
    // the set is empty (current -1).
    const int position = atEnd ? rowCount() : std::max(current_, 0);
    rows_.insertNew(position);
    buffer_.assign(fields_.size(), Value{});
    current_ = position;
    bof_ = false;
    eof_ = false;
    observers_.dataReloaded();
    setState(RecordSetState::Insert);
    const std::uint64_t generation = generation_;
    try {
        // If onNewRecord reloaded the set, the new row is gone with the old content, so nothing
        // more is done.
        if (!fire(events_.onNewRecord)) return;
    } catch (...) {
        // If the handler throws without reloading and the set is still inserting, the new row is
        // dropped and the previous current row is restored (clamped) before the error is rethrown.
        if (generation_ == generation && state_ == RecordSetState::Insert) {
            rows_.dropNew(current_);
            current_ = isEmpty() ? -1 : std::clamp(previous, 0, rowCount() - 1);
            bof_ = eof_ = isEmpty();
            leaveEditing(RowsNotice::Reloaded);
        }
        throw;
    }
    // Reset after onNewRecord, so defaults the handler sets through setValue do not count as user
    // modifications.
    modified_ = false;
    if (!fire(events_.afterInsert)) return;
    fire(events_.afterScroll);
}

void RecordSet::post() {
    requireEditing("gravar");
    // A beforePost handler may itself cancel the edit, so the state is checked again before
    // storing.
    if (!fire(events_.beforePost) || !isEditing(state_)) return;
    rows_.post(current_, buffer_);
    buffer_.clear();
    modified_ = false;
    setState(RecordSetState::Browse);
    fire(events_.afterPost);
}

void RecordSet::cancel() {
    if (!isEditing(state_)) return;
    if (!fire(events_.beforeCancel) || !isEditing(state_)) return;
    if (state_ == RecordSetState::Insert) {
        rows_.dropNew(current_);
        // For example, cancelling a row appended at position 3 of 4 leaves 3 rows with current 2.
        current_ = isEmpty() ? -1 : std::min(current_, rowCount() - 1);
        bof_ = eof_ = isEmpty();
        leaveEditing(RowsNotice::Reloaded);
    } else {
        leaveEditing(RowsNotice::CurrentRow);
    }
    fire(events_.afterCancel);
}

void RecordSet::deleteRow() {
    requireActive("excluir");
    // Deleting during Insert only discards the new row, through cancel and its events.
    if (state_ == RecordSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) {
        throw RecordSetError("Não há registro para excluir no conjunto de dados" + inThisSet() +
                             ".");
    }
    if (!fire(events_.beforeDelete)) return;
    if (!fire(events_.beforeScroll)) return;
    rows_.remove(current_);
    current_ = isEmpty() ? -1 : std::min(current_, rowCount() - 1);
    bof_ = eof_ = isEmpty();
    leaveEditing(RowsNotice::Reloaded);
    if (!fire(events_.afterDelete)) return;
    fire(events_.afterScroll);
}

// --- change log

std::optional<int> RecordSet::newRowNumber() const {
    if (current_ < 0) return std::nullopt;
    return rows_.newRowNumber(current_);
}

ChangeLog RecordSet::changeLog() const { return {fields_, rows_.changes()}; }

void RecordSet::mergeChangeLog() {
    // Merging is refused while editing, because the buffer is not yet in the log.
    if (isEditing(state_)) {
        throw RecordSetError("Conclua ou cancele a edição antes de consolidar as alterações.");
    }
    rows_.merge();
}

void RecordSet::cancelUpdates() {
    if (!active()) return;
    cancel();
    if (isEditing(state_) || rows_.pendingCount() == 0) return;  // cancel refused, or nothing
    rows_.cancelUpdates();
    // For example, if current was 6 and the baseline has 4 rows, current becomes 3. Only
    // dataReloaded is sent; no scroll handlers run.
    current_ = isEmpty() ? -1 : std::clamp(current_, 0, rowCount() - 1);
    bof_ = eof_ = isEmpty();
    observers_.dataReloaded();
}

}  // namespace vnd
