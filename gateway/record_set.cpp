#include "gateway/record_set.h"

#include <algorithm>
#include <utility>

#include "gateway/field_value.h"
#include "gateway/record_set_error.h"

namespace vnd {

namespace {

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

RecordSet::RecordSet(std::string name) : name_(std::move(name)) {}

// --- checks

void RecordSet::requireActive(std::string_view operation) const {
    if (state_ != RecordSetState::Inactive) return;
    throw RecordSetError("Não é possível " + std::string(operation) + ": o conjunto de dados " +
                         (name_.empty() ? "" : name_ + " ") + "está fechado.");
}

void RecordSet::requireEditing(std::string_view operation) const {
    requireActive(operation);
    if (isEditing(state_)) return;
    throw RecordSetError("Não é possível " + std::string(operation) + ": o conjunto de dados " +
                         (name_.empty() ? "" : name_ + " ") +
                         "não está em edição nem em inclusão.");
}

void RecordSet::requireRow(int row) const {
    if (row >= 0 && row < rowCount()) return;
    throw RecordSetError("A linha " + std::to_string(row + 1) + " não existe no conjunto de dados" +
                         (name_.empty() ? "" : " " + name_) + ".");
}

void RecordSet::requireField(int field) const {
    if (field >= 0 && field < fieldCount()) return;
    throw RecordSetError("O campo de número " + std::to_string(field + 1) +
                         " não existe no conjunto de dados" + (name_.empty() ? "" : " " + name_) +
                         ".");
}

// --- handlers and state

bool RecordSet::fire(const RecordSetHandler& handler) {
    if (!handler) return true;
    const std::uint64_t generation = generation_;
    RecordSetHandler call = handler;  // the handler may replace itself while it runs
    call(*this);
    return generation_ == generation;
}

void RecordSet::setState(RecordSetState state) {
    if (state_ == state) return;
    state_ = state;
    observers_.stateChanged();
}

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
    // Everything is built aside first: a packet that fails a check leaves the record set as it
    // was.
    std::vector<StorageKind> kinds;
    kinds.reserve(packet.fields.size());
    for (const FieldDef& f : packet.fields) kinds.push_back(storageKind(f.type));

    std::vector<RowEntry> rows;
    rows.reserve(packet.rows.size());
    std::vector<Value> converted;
    for (std::size_t r = 0; r < packet.rows.size(); ++r) {
        const Row& row = packet.rows[r];
        if (row.size() != packet.fields.size()) {
            throw RecordSetError("A linha " + std::to_string(r + 1) + " do pacote tem " +
                                 std::to_string(row.size()) + " valores; são esperados " +
                                 std::to_string(packet.fields.size()) + ".");
        }
        bool stored = true;
        for (std::size_t f = 0; f < row.size() && stored; ++f) {
            stored = isStoredForm(packet.fields[f], row[f]);
        }
        RowEntry& entry = rows.emplace_back();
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

    ++generation_;
    fields_ = packet.fields;
    kinds_ = std::move(kinds);
    properties_.clear();
    for (const FieldDef& f : fields_) properties_.push_back(&fieldProperties(f.name));
    rows_ = std::move(rows);
    deleted_.clear();
    buffer_.clear();
    modified_ = false;
    pending_ = 0;
    nextLogOrder_ = 1;
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    observers_.dataReloaded();
    setState(RecordSetState::Browse);
    if (!rows_.empty()) fire(events_.afterScroll);
}

void RecordSet::close() {
    if (state_ == RecordSetState::Inactive) return;
    ++generation_;
    std::vector<RowEntry>().swap(rows_);
    std::vector<DeletedRow>().swap(deleted_);
    buffer_.clear();
    modified_ = false;
    pending_ = 0;
    nextLogOrder_ = 1;
    current_ = -1;
    bof_ = true;
    eof_ = true;
    observers_.dataReloaded();
    setState(RecordSetState::Inactive);
}

DataPacket RecordSet::toPacket() const {
    DataPacket packet;
    packet.fields = fields_;
    packet.rows.reserve(rows_.size());
    for (const RowEntry& row : rows_) {
        if (row.status != RowStatus::Inserting) packet.rows.push_back(row.values.unpack(kinds_));
    }
    return packet;
}

// --- fields and values

RecordField RecordSet::field(std::string_view name) {
    int index = fieldIndex(name);
    if (index < 0) {
        throw RecordSetError("Campo " + std::string(name) + " não encontrado no conjunto de dados" +
                             (name_.empty() ? "" : " " + name_) + ".");
    }
    return RecordField(*this, index);
}

RecordField RecordSet::field(int index) {
    requireField(index);
    return RecordField(*this, index);
}

FieldProperties& RecordSet::fieldProperties(std::string_view name) {
    return fieldSettings_.try_emplace(upperCase(name)).first->second;
}

const FieldProperties& RecordSet::fieldProperties(int index) const {
    requireField(index);
    return *properties_[std::size_t(index)];
}

Value RecordSet::value(int field) const {
    requireActive("ler um campo");
    requireField(field);
    if (isEditing(state_)) return buffer_[std::size_t(field)];
    if (current_ < 0) return {};
    return rows_[std::size_t(current_)].values.get(kinds_, field);
}

Value RecordSet::valueAt(int row, int field) const {
    requireActive("ler um campo");
    requireField(field);
    requireRow(row);
    if (isEditing(state_) && row == current_) return buffer_[std::size_t(field)];
    return rows_[std::size_t(row)].values.get(kinds_, field);
}

std::string RecordSet::displayTextAt(int row, int field) const {
    requireField(field);
    Value stored = row < 0 && rows_.empty() ? Value{} : valueAt(row, field);
    const FieldProperties& props = fieldProperties(field);
    if (props.displayTranslation) return props.displayTranslation(stored);
    return displayText(fields_[std::size_t(field)], stored);
}

void RecordSet::setValue(int field, const Value& value) {
    requireField(field);
    requireEditing("alterar o campo " + fields_[std::size_t(field)].name);
    buffer_[std::size_t(field)] = toFieldValue(fields_[std::size_t(field)], value);
    modified_ = true;
    observers_.fieldChanged(field);
}

// --- navigation

void RecordSet::moveCurrent(int row, bool atBof, bool atEof) {
    if (!fire(events_.beforeScroll)) return;
    const int previous = current_;
    current_ = rows_.empty() ? -1 : std::min(row, rowCount() - 1);
    bof_ = atBof || rows_.empty();
    eof_ = atEof || rows_.empty();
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
                                 " não encontrado no conjunto de dados" +
                                 (name_.empty() ? "" : " " + name_) + ".");
        }
        indexes.push_back(index);
        if (end == std::string_view::npos) return indexes;
        names.remove_prefix(end + 1);
    }
}

Bookmark RecordSet::bookmark() const {
    Bookmark mark;
    if (!active() || current_ < 0) return mark;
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
        try {
            wanted.push_back(toFieldValue(fields_[std::size_t(indexes[i])], values[i]));
        } catch (const RecordSetError&) {
            return false;  // a value the field cannot hold matches no row
        }
    }
    checkBrowseMode();
    if (!active()) return false;
    for (int r = 0; r < rowCount(); ++r) {
        const PackedRow& row = rows_[std::size_t(r)].values;
        bool match = true;
        for (std::size_t i = 0; i < indexes.size() && match; ++i) {
            match = row.get(kinds_, indexes[i]) == wanted[i];
        }
        if (match) {
            moveCurrent(r, false, false);
            return true;
        }
    }
    return false;
}

// --- editing

void RecordSet::edit() {
    requireActive("alterar");
    if (isEditing(state_)) return;
    if (rows_.empty()) {
        throw RecordSetError("Não há registro para alterar no conjunto de dados" +
                             (name_.empty() ? "" : " " + name_) + ".");
    }
    if (!fire(events_.beforeEdit)) return;
    buffer_ = rows_[std::size_t(current_)].values.unpack(kinds_);
    modified_ = false;
    setState(RecordSetState::Edit);
    fire(events_.afterEdit);
}

void RecordSet::insert() { beginNewRow(false); }

void RecordSet::append() { beginNewRow(true); }

std::uint32_t RecordSet::ordinalBefore(int position) const {
    return position == 0 ? 0 : rows_[std::size_t(position - 1)].ordinal;
}

void RecordSet::beginNewRow(bool atEnd) {
    requireActive("incluir");
    checkBrowseMode();
    if (!active()) return;
    if (!fire(events_.beforeInsert)) return;
    if (!fire(events_.beforeScroll)) return;
    const int previous = current_;
    const int position = atEnd ? rowCount() : std::max(current_, 0);
    RowEntry entry;
    entry.status = RowStatus::Inserting;
    entry.ordinal = ordinalBefore(position);
    rows_.insert(rows_.begin() + position, std::move(entry));
    buffer_.assign(fields_.size(), Value{});
    current_ = position;
    bof_ = false;
    eof_ = false;
    observers_.dataReloaded();
    setState(RecordSetState::Insert);
    try {
        if (!fire(events_.onNewRecord)) return;
    } catch (...) {
        if (state_ == RecordSetState::Insert) {
            rows_.erase(rows_.begin() + current_);
            buffer_.clear();
            current_ = rows_.empty() ? -1 : std::clamp(previous, 0, rowCount() - 1);
            bof_ = eof_ = rows_.empty();
            observers_.dataReloaded();
            setState(RecordSetState::Browse);
        }
        throw;
    }
    modified_ = false;
    if (!fire(events_.afterInsert)) return;
    fire(events_.afterScroll);
}

void RecordSet::post() {
    requireEditing("gravar");
    if (!fire(events_.beforePost) || !isEditing(state_)) return;
    RowEntry& row = rows_[std::size_t(current_)];
    PackedRow packed = PackedRow::pack(kinds_, buffer_);
    if (state_ == RecordSetState::Insert) {
        postInsert(row, std::move(packed));
    } else {
        postEdit(row, std::move(packed));
    }
    buffer_.clear();
    modified_ = false;
    setState(RecordSetState::Browse);
    fire(events_.afterPost);
}

void RecordSet::postInsert(RowEntry& row, PackedRow packed) {
    row.values = std::move(packed);
    if (logChanges_) {
        row.status = RowStatus::Inserted;
        row.logOrder = nextLogOrder_++;
        ++pending_;
    } else {
        row.status = RowStatus::Unchanged;
    }
}

void RecordSet::postEdit(RowEntry& row, PackedRow packed) {
    switch (row.status) {
        case RowStatus::Unchanged:
            if (!logChanges_) {
                row.values = std::move(packed);
            } else if (buffer_ != row.values.unpack(kinds_)) {
                row.original = std::move(row.values);
                row.values = std::move(packed);
                row.status = RowStatus::Modified;
                row.logOrder = nextLogOrder_++;
                ++pending_;
            }
            return;
        case RowStatus::Modified:
            if (logChanges_ && buffer_ == row.original.unpack(kinds_)) {
                // Edited back to the baseline: nothing left to send.
                row.values = std::move(row.original);
                row.original = PackedRow();
                row.status = RowStatus::Unchanged;
                --pending_;
            } else {
                row.values = std::move(packed);
            }
            return;
        case RowStatus::Inserted:
        case RowStatus::Inserting:
            row.values = std::move(packed);
            return;
    }
}

void RecordSet::cancel() {
    if (!isEditing(state_)) return;
    if (!fire(events_.beforeCancel) || !isEditing(state_)) return;
    if (state_ == RecordSetState::Insert) {
        rows_.erase(rows_.begin() + current_);
        current_ = rows_.empty() ? -1 : std::min(current_, rowCount() - 1);
        bof_ = eof_ = rows_.empty();
        observers_.dataReloaded();
    } else {
        observers_.currentRowChanged();
    }
    buffer_.clear();
    modified_ = false;
    setState(RecordSetState::Browse);
    fire(events_.afterCancel);
}

void RecordSet::deleteRow() {
    requireActive("excluir");
    if (state_ == RecordSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) {
        throw RecordSetError("Não há registro para excluir no conjunto de dados" +
                             (name_.empty() ? "" : " " + name_) + ".");
    }
    if (!fire(events_.beforeDelete)) return;
    if (!fire(events_.beforeScroll)) return;
    logDelete(current_);
    rows_.erase(rows_.begin() + current_);
    buffer_.clear();
    modified_ = false;
    current_ = rows_.empty() ? -1 : std::min(current_, rowCount() - 1);
    bof_ = eof_ = rows_.empty();
    observers_.dataReloaded();
    setState(RecordSetState::Browse);
    if (!fire(events_.afterDelete)) return;
    fire(events_.afterScroll);
}

void RecordSet::logDelete(int position) {
    RowEntry& row = rows_[std::size_t(position)];
    switch (row.status) {
        case RowStatus::Inserted:
            --pending_;
            return;  // never reached the server: no trace
        case RowStatus::Modified:
            if (logChanges_) {
                // The update turns into a delete of the row as the server has it.
                deleted_.push_back({std::move(row.original), row.logOrder, row.ordinal});
            } else {
                --pending_;
            }
            return;
        case RowStatus::Unchanged:
            if (logChanges_) {
                deleted_.push_back({std::move(row.values), nextLogOrder_++, row.ordinal});
                ++pending_;
            }
            return;
        case RowStatus::Inserting:
            return;
    }
}

// --- change log

ChangeLog RecordSet::changeLog() const {
    std::vector<std::pair<std::uint32_t, Change>> logged;
    logged.reserve(std::size_t(pending_));
    for (const RowEntry& row : rows_) {
        if (row.status == RowStatus::Inserted) {
            logged.push_back({row.logOrder, {ChangeOp::Insert, {}, row.values.unpack(kinds_)}});
        } else if (row.status == RowStatus::Modified) {
            logged.push_back(
                {row.logOrder,
                 {ChangeOp::Update, row.original.unpack(kinds_), row.values.unpack(kinds_)}});
        }
    }
    for (const DeletedRow& row : deleted_) {
        logged.push_back({row.logOrder, {ChangeOp::Delete, row.original.unpack(kinds_), {}}});
    }
    std::sort(logged.begin(), logged.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    ChangeLog log;
    log.fields = fields_;
    log.changes.reserve(logged.size());
    for (auto& [order, change] : logged) log.changes.push_back(std::move(change));
    return log;
}

void RecordSet::mergeChangeLog() {
    if (isEditing(state_)) {
        throw RecordSetError("Conclua ou cancele a edição antes de consolidar as alterações.");
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        RowEntry& row = rows_[i];
        row.status = RowStatus::Unchanged;
        row.original = PackedRow();
        row.logOrder = 0;
        row.ordinal = std::uint32_t(i);
    }
    std::vector<DeletedRow>().swap(deleted_);
    pending_ = 0;
    nextLogOrder_ = 1;
}

void RecordSet::cancelUpdates() {
    if (!active()) return;
    cancel();
    if (isEditing(state_)) return;  // the cancel was refused by its handler
    if (pending_ == 0) return;
    std::sort(deleted_.begin(), deleted_.end(),
              [](const DeletedRow& a, const DeletedRow& b) { return a.ordinal < b.ordinal; });
    std::vector<RowEntry> restored;
    restored.reserve(rows_.size() + deleted_.size());
    auto deleted = deleted_.begin();
    auto restoreDeletedUpTo = [&](std::uint32_t ordinal) {
        for (; deleted != deleted_.end() && deleted->ordinal <= ordinal; ++deleted) {
            RowEntry& row = restored.emplace_back();
            row.values = std::move(deleted->original);
            row.ordinal = deleted->ordinal;
        }
    };
    for (RowEntry& row : rows_) {
        if (row.status == RowStatus::Inserted) continue;
        restoreDeletedUpTo(row.ordinal);
        if (row.status == RowStatus::Modified) {
            row.values = std::move(row.original);
            row.original = PackedRow();
        }
        row.status = RowStatus::Unchanged;
        row.logOrder = 0;
        restored.push_back(std::move(row));
    }
    restoreDeletedUpTo(UINT32_MAX);
    rows_ = std::move(restored);
    std::vector<DeletedRow>().swap(deleted_);
    pending_ = 0;
    nextLogOrder_ = 1;
    current_ = rows_.empty() ? -1 : std::clamp(current_, 0, rowCount() - 1);
    bof_ = eof_ = rows_.empty();
    observers_.dataReloaded();
}

}  // namespace vnd
