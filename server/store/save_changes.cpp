#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gateway/field_value.h"
#include "server/store/change_history.h"
#include "server/store/change_statements.h"
#include "server/store/column_value.h"
#include "server/store/reference_checks.h"
#include "server/store/row_rules.h"
#include "server/store/save_texts.h"
#include "server/store/table_store.h"

namespace vnd::server {

namespace {

const char* const kChangedByOther = texts::kChangedByOther;
const char* const kDeletedByOther = texts::kDeletedByOther;
const char* const kAlreadyExists =
    "Já existe um registro com esta chave. Recarregue os dados e tente novamente.";
const char* const kInsertRefused = "Este cadastro não permite incluir registros.";
const char* const kDeleteRefused = "Este cadastro não permite excluir registros.";
const char* const kMissingReference = "Um código informado não está cadastrado.";
const char* const kInUse = "O registro não pode ser excluído porque está em uso em outro cadastro.";
const char* const kNotAccepted =
    "Um valor informado não é aceito pelo cadastro. Verifique os campos e tente novamente.";
const char* const kKeyChanged = texts::kKeyChanged;
const char* const kRowMismatch =
    "Alterações inválidas: uma linha não traz os valores de todos os campos.";

// The value of an SQL literal: a quoted text without its quotes, anything else as written.
std::string literalText(const std::string& literal) {
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') return literal;
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        text += literal[i];
        if (literal[i] == '\'' && literal[i + 1] == '\'') ++i;
    }
    return text;
}

// Applies the changes of one log to one table, row by row, inside the caller's transaction,
// and records each column it changes in the history (when there is one).
class ChangeApplier {
public:
    ChangeApplier(db::Connection& connection, const TableDef& table, const ChangeLog& log,
                  const CallContext& context, ChangeHistory* history, const RowRules* rules)
        : table_(table),
          statements_(connection, table),
          references_(connection, table),
          history_(history),
          fieldOf_(table.columns.size(), -1),
          session_{.operatorCode = context.operatorCode, .branchCode = context.branchCode} {
        if (rules != nullptr) {
            rules_ = rules->forSave(connection);
            messages_ = rules->messages;
        }
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            fieldOf_[column] = log.fieldIndex(table.columns[column].name);
        }
        for (const std::size_t column : statements_.keyColumns()) {
            if (fieldOf_[column] < 0) {
                throw SaveRefused("Alterações inválidas: falta o campo " +
                                  table.columns[column].name + " da chave.");
            }
        }
        fieldCount_ = log.fields.size();
    }

    void apply(const Change& change) {
        switch (change.op) {
            case ChangeOp::Insert:
                insert(change.newValues);
                break;
            case ChangeOp::Update:
                update(change.oldValues, change.newValues);
                break;
            case ChangeOp::Delete:
                remove(change.oldValues);
                break;
        }
    }

private:
    const ColumnDef& column(std::size_t index) const { return table_.columns[index]; }
    bool isKey(std::size_t index) const {
        const auto& keys = statements_.keyColumns();
        return std::find(keys.begin(), keys.end(), index) != keys.end();
    }

    void checkWidth(const Row& row) const {
        if (row.size() != fieldCount_) throw SaveRefused(kRowMismatch);
    }

    // The row's value of a column, in the column's type.
    Value valueOf(const Row& row, std::size_t index) const {
        std::optional<Value> value =
            asColumnValue(row[std::size_t(fieldOf_[index])], column(index).type);
        if (!value) throw SaveRefused("O valor do campo " + column(index).name + " é inválido.");
        return std::move(*value);
    }

    // Refuses a value that the column cannot store.
    void checkStorable(std::size_t index, const Value& value) const {
        const ColumnDef& def = column(index);
        if (isNull(value)) {
            if (!def.nullable) throw SaveRefused("O campo " + def.name + " deve ser informado.");
            return;
        }
        // Dates and times in ISO 8601 that name a real day and hour, finite numbers.
        if (!isStoredForm(FieldDef{def.name, def.type, 0}, value)) {
            throw SaveRefused("O valor do campo " + def.name + " é inválido.");
        }
        const auto* text = std::get_if<std::string>(&value);
        if (text == nullptr || def.size <= 0) return;
        // String sizes count characters; a memo's size counts bytes.
        const std::size_t length =
            def.type == FieldType::Memo ? text->size() : characterCount(*text);
        if (length > std::size_t(def.size)) {
            throw SaveRefused("O campo " + def.name + " aceita no máximo " +
                              std::to_string(def.size) +
                              (def.type == FieldType::Memo ? " bytes." : " caracteres."));
        }
    }

    // Runs a write; a schema rule it breaks refuses the save with a text for the user.
    static void write(db::Statement& statement, ChangeOp op) {
        using Kind = db::ConstraintViolation::Kind;
        try {
            statement.step();
        } catch (const db::ConstraintViolation& violation) {
            switch (violation.kind()) {
                case Kind::Unique:
                    throw SaveRefused(kAlreadyExists);
                case Kind::ForeignKey:
                    throw SaveRefused(op == ChangeOp::Delete ? kInUse : kMissingReference);
                default:
                    throw SaveRefused(kNotAccepted);
            }
        }
    }

    // The row's key as the history shows it. A new row's null key is its column's default (a
    // single-row table's fixed key).
    std::string keyText(const Row& row) const {
        std::vector<Value> values;
        for (const std::size_t index : statements_.keyColumns()) {
            Value value = valueOf(row, index);
            if (isNull(value)) value = literalText(column(index).defaultSql);
            values.push_back(std::move(value));
        }
        return historyKey(values);
    }

    void bindKey(db::Statement& statement, const Row& oldValues) const {
        for (const std::size_t index : statements_.keyColumns()) {
            statement.bind(ChangeStatements::keyName(index), valueOf(oldValues, index));
        }
    }

    // The row is found by its old key and key columns are never written: a new key would be
    // dropped while the rest of the row is stored, so the whole save is refused instead.
    void checkKeyUnchanged(const Row& oldValues, const Row& newValues) const {
        for (const std::size_t index : statements_.keyColumns()) {
            const std::size_t field = std::size_t(fieldOf_[index]);
            if (oldValues[field] == newValues[field]) continue;
            if (valueOf(oldValues, index) != valueOf(newValues, index)) {
                throw SaveRefused(kKeyChanged);
            }
        }
    }

    bool exists(const Row& oldValues) {
        db::Statement& find = statements_.find();
        bindKey(find, oldValues);
        const bool found = find.step();
        find.reset();
        return found;
    }

    void insert(const Row& newValues) {
        if (!table_.insertAllowed) throw SaveRefused(kInsertRefused);
        checkWidth(newValues);
        ++inserts_;
        checkRules(newValues, nullptr, nullptr);
        if (!references_.empty()) {
            const std::function<Value(std::size_t)> value = [&](std::size_t index) {
                return fieldOf_[index] < 0 ? Value{} : valueOf(newValues, index);
            };
            references_.check(value, nullptr);
        }
        std::vector<std::size_t> written;
        std::vector<Value> values;
        for (std::size_t index = 0; index < table_.columns.size(); ++index) {
            const ColumnDef& def = column(index);
            const bool key = isKey(index);
            if (!def.stored || (!def.writable && !key) || fieldOf_[index] < 0) continue;
            Value value = valueOf(newValues, index);
            if (key && isNull(value) && def.defaultSql.empty()) {
                throw SaveRefused("O campo " + def.name + " deve ser informado.");
            }
            // A null leaves the column to its default (a single-row table's fixed key too);
            // required columns without one refuse it.
            if (isNull(value) && (def.nullable || !def.defaultSql.empty())) continue;
            checkStorable(index, value);
            written.push_back(index);
            values.push_back(std::move(value));
        }
        if (exists(newValues)) throw SaveRefused(kAlreadyExists);
        db::Statement& statement = statements_.insert(written);
        for (std::size_t i = 0; i < written.size(); ++i) {
            statement.bind(ChangeStatements::newName(written[i]), values[i]);
        }
        write(statement, ChangeOp::Insert);
        if (history_ == nullptr) return;
        const std::string key = keyText(newValues);
        for (std::size_t i = 0; i < written.size(); ++i) {
            history_->record(key, column(written[i]), Value{}, values[i]);
        }
    }

    void update(const Row& oldValues, const Row& newValues) {
        checkWidth(oldValues);
        checkWidth(newValues);
        checkKeyUnchanged(oldValues, newValues);
        if (!rules_.empty()) {
            checkRules(newValues, &oldValues, &changedColumns(oldValues, newValues));
        }
        if (!references_.empty()) checkReferences(oldValues, newValues);
        std::vector<std::size_t>& written = written_;
        std::vector<std::pair<Value, Value>>& values = changed_;
        written.clear();
        values.clear();
        for (std::size_t index = 0; index < table_.columns.size(); ++index) {
            const ColumnDef& def = column(index);
            if (!def.stored || !def.writable || fieldOf_[index] < 0) continue;
            const std::size_t field = std::size_t(fieldOf_[index]);
            if (oldValues[field] == newValues[field]) continue;
            Value before = valueOf(oldValues, index);
            Value after = valueOf(newValues, index);
            if (before == after) continue;
            checkStorable(index, after);
            written.push_back(index);
            values.emplace_back(std::move(before), std::move(after));
        }
        if (written.empty()) return;
        db::Statement& statement = statements_.update(written);
        bindKey(statement, oldValues);
        for (std::size_t i = 0; i < written.size(); ++i) {
            statement.bind(ChangeStatements::oldName(written[i]), values[i].first);
            statement.bind(ChangeStatements::newName(written[i]), values[i].second);
        }
        write(statement, ChangeOp::Update);
        if (statement.changes() == 0) {
            throw SaveRefused(exists(oldValues) ? kChangedByOther : kDeletedByOther);
        }
        if (history_ == nullptr) return;
        const std::string key = keyText(oldValues);
        for (std::size_t i = 0; i < written.size(); ++i) {
            history_->record(key, column(written[i]), values[i].first, values[i].second);
        }
    }

    // True when the update gives a stored column a new value.
    bool changes(const Row& oldValues, const Row& newValues, std::size_t index) const {
        if (!column(index).stored || fieldOf_[index] < 0) return false;
        const std::size_t field = std::size_t(fieldOf_[index]);
        return oldValues[field] != newValues[field] &&
               valueOf(oldValues, index) != valueOf(newValues, index);
    }

    // The stored columns whose value the update changes.
    const std::vector<bool>& changedColumns(const Row& oldValues, const Row& newValues) {
        changedColumns_.assign(table_.columns.size(), false);
        for (std::size_t index = 0; index < table_.columns.size(); ++index) {
            changedColumns_[index] = changes(oldValues, newValues, index);
        }
        return changedColumns_;
    }

    // The codes an update changes (or whose lookup reads a column it changes) must name a row;
    // a column the change does not carry reads the stored value.
    void checkReferences(const Row& oldValues, const Row& newValues) {
        const std::function<Value(std::size_t)> value = [&](std::size_t index) {
            return fieldOf_[index] < 0 ? storedValue(oldValues, index) : valueOf(newValues, index);
        };
        const std::function<bool(std::size_t)> changed = [&](std::size_t index) {
            return changes(oldValues, newValues, index);
        };
        references_.check(value, &changed);
    }

    // Runs the table's rules on the row the change would store: all of them on an inserted
    // row, on an updated one those that read a column it changes.
    void checkRules(const Row& newValues, const Row* oldValues, const std::vector<bool>* changed) {
        if (rules_.empty()) return;
        std::function<Value(std::size_t)> stored;
        if (oldValues != nullptr) {
            stored = [this, oldValues](std::size_t index) { return storedValue(*oldValues, index); };
        }
        const std::optional<int> newRow =
            oldValues == nullptr ? std::optional<int>(inserts_) : std::nullopt;
        SaveRow row(table_, fieldOf_, newValues, std::move(stored), newRow, session_);
        runRowRules(rules_, *messages_, table_, row, changed);
    }

    // A column of the stored row that the change does not carry; null when the row is gone
    // (the update then fails as deleted by another user).
    Value storedValue(const Row& oldValues, std::size_t index) {
        db::Statement& statement = statements_.storedRow();
        bindKey(statement, oldValues);
        Value value;
        if (statement.step()) {
            value = statement.column(statements_.storedPosition(index));
            statement.reset();
        }
        std::optional<Value> typed = asColumnValue(std::move(value), column(index).type);
        return typed ? std::move(*typed) : Value{};
    }

    void remove(const Row& oldValues) {
        if (!table_.deleteAllowed) throw SaveRefused(kDeleteRefused);
        checkWidth(oldValues);
        for (std::size_t index = 0; index < table_.dependentTables.size(); ++index) {
            db::Statement& dependent = statements_.dependentRow(index);
            bindKey(dependent, oldValues);
            const bool used = dependent.step();
            dependent.reset();
            if (used) throw SaveRefused(kInUse);
        }
        db::Statement& statement = statements_.remove();
        bindKey(statement, oldValues);
        write(statement, ChangeOp::Delete);
        if (statement.changes() == 0) throw SaveRefused(kDeletedByOther);
        if (history_ == nullptr) return;
        // The values the client held: the key found the row, the other columns are not checked.
        const std::string key = keyText(oldValues);
        for (std::size_t index = 0; index < table_.columns.size(); ++index) {
            if (!column(index).stored || fieldOf_[index] < 0) continue;
            const Value& held = oldValues[std::size_t(fieldOf_[index])];
            if (isNull(held)) continue;
            history_->record(key, column(index),
                             asColumnValue(held, column(index).type).value_or(held), Value{});
        }
    }

    const TableDef& table_;
    ChangeStatements statements_;
    ReferenceChecks references_;
    ChangeHistory* history_;
    std::vector<int> fieldOf_;  // per table column: its field in the log, or -1
    std::size_t fieldCount_ = 0;
    // The columns an update writes and their old and new values, kept from row to row so that
    // a long log does not allocate them anew for each row.
    std::vector<std::size_t> written_;
    std::vector<std::pair<Value, Value>> changed_;
    rules::RuleList rules_;
    const rules::RuleMessages* messages_ = nullptr;
    std::vector<bool> changedColumns_;
    rules::RuleSession session_;
    int inserts_ = 0;  // inserted rows so far: the number of the current one
};

}  // namespace

void saveChanges(db::Connection& connection, const TableDef& table, const ChangeLog& changes,
                 const CallContext& context, const RowRules* rules) {
    if (changes.empty()) return;
    db::Transaction transaction(connection);
    {
        std::optional<ChangeHistory> history;
        if (table.keepsHistory) history.emplace(connection, context, table);
        ChangeApplier applier(connection, table, changes, context,
                              history ? &*history : nullptr, rules);
        for (const Change& change : changes.changes) applier.apply(change);
        if (history) history->write();
    }
    transaction.commit();
}

}  // namespace vnd::server
