/*
 * Turns each code column's reference into one parameterised SELECT 1 lookup at construction and
 * runs those lookups on every row a save stores. LookupSql writes the SQL and records which row
 * columns it binds. ReferenceChecks keeps one Check per reference column and skips references that
 * accept unknown codes. check decides per row which lookups apply, and exists prepares each
 * statement on first use and resets it after one step so the next row can rebind it.
 */
#include "server/store/reference_checks.h"

#include <algorithm>
#include <string_view>

#include "server/store/table_store.h"

namespace vnd::server {

namespace {

// The SQL literal of a text: single quotes, inner quotes doubled.
std::string literal(std::string_view text) {
    // For example, O'Neil becomes 'O''Neil'.
    std::string out = "'";
    for (const char ch : text) {
        out += ch;
        if (ch == '\'') out += '\'';
    }
    return out + "'";
}

// An empty string is blank too, since find_first_not_of finds nothing. Numbers and other non-text
// values are never blank.
bool blankCode(const Value& code) {
    if (isNull(code)) return true;
    const auto* text = std::get_if<std::string>(&code);
    return text != nullptr && text->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Builds the lookup of one reference: "SELECT 1 FROM <table> X WHERE <key> AND <filters> AND
// EXISTS (<link>)", with the row's columns as :R<i> parameters. The dictionary is checked when
// it is built, so every name here exists.
class LookupSql {
public:
    explicit LookupSql(const TableDef& table) : table_(table) {}

    std::string build(const Reference& reference) {
        std::string sql =
            "SELECT 1 FROM " + reference.table + " X WHERE " + matches("X", reference.key);
        for (const ReferenceFilter& filter : reference.filters) {
            std::string allowed;
            for (const std::string& value : filter.values) {
                allowed += (allowed.empty() ? "" : ", ") + literal(value);
            }
            const std::string column = "X." + filter.column;
            // With values A and B and orNull, this gives X.c IN ('A', 'B') OR X.c IS NULL. notNull
            // then replaces whatever was built.
            std::string condition = allowed.empty() ? "" : column + " IN (" + allowed + ")";
            if (filter.orNull) {
                condition += (condition.empty() ? "" : " OR ") + column + " IS NULL";
            }
            if (filter.notNull) condition = column + " IS NOT NULL";
            sql += " AND (" + condition + ")";
        }
        for (const ReferenceLink& link : reference.links) {
            // aliases_ is shared with source, so link and through-table aliases never repeat
            // within one lookup: a key matched through another table takes T0 and the first link
            // takes L1.
            const std::string alias = "L" + std::to_string(aliases_++);
            sql += " AND EXISTS (SELECT 1 FROM " + link.table + " " + alias + " WHERE " +
                   matches(alias, link.key) + ")";
        }
        return sql;
    }

    const std::vector<std::size_t>& reads() const { return reads_; }

private:
    std::string matches(const std::string& alias, const std::vector<ReferenceMatch>& key) {
        std::string sql;
        for (const ReferenceMatch& match : key) {
            sql +=
                (sql.empty() ? "" : " AND ") + alias + "." + match.column + " = " + source(match);
        }
        return sql;
    }

    // The row's column as a parameter, or the column of the row of another table that the
    // row's columns name.
    std::string source(const ReferenceMatch& match) {
        if (match.through.empty()) return parameter(match.from);
        const std::string alias = "T" + std::to_string(aliases_++);
        std::string sql = "(SELECT " + alias + "." + match.from + " FROM " + match.through + " " +
                          alias + " WHERE ";
        for (std::size_t i = 0; i < match.throughKey.size(); ++i) {
            sql += (i == 0 ? "" : " AND ") + alias + "." + match.throughKey[i] + " = " +
                   parameter(match.throughKey[i]);
        }
        return sql + ")";
    }

    std::string parameter(const std::string& column) {
        // The column's position comes from its address in table_.columns. Each column is recorded
        // in reads_ once, so a column named twice is bound once under one :R name.
        const std::size_t index = std::size_t(table_.column(column) - table_.columns.data());
        if (std::find(reads_.begin(), reads_.end(), index) == reads_.end()) reads_.push_back(index);
        return ":R" + std::to_string(index);
    }

    const TableDef& table_;
    std::vector<std::size_t> reads_;
    int aliases_ = 0;
};

}  // namespace

ReferenceChecks::ReferenceChecks(db::Connection& connection, const TableDef& table)
    : connection_(connection) {
    for (std::size_t column = 0; column < table.columns.size(); ++column) {
        const std::optional<Reference>& reference = table.columns[column].reference;
        if (!reference || reference->acceptsUnknown) continue;
        // A fresh LookupSql per column restarts reads_ and the alias numbering for each lookup.
        LookupSql lookup(table);
        Check check;
        check.code = column;
        check.sql = lookup.build(*reference);
        check.reads = lookup.reads();
        check.message = reference->message;
        checks_.push_back(std::move(check));
    }
}

void ReferenceChecks::check(const std::function<Value(std::size_t)>& value,
                            const std::function<bool(std::size_t)>* changed) {
    for (Check& check : checks_) {
        // On an update, a lookup none of whose read columns changed is skipped, so an unchanged
        // code is not looked up again.
        if (changed != nullptr && std::none_of(check.reads.begin(), check.reads.end(), *changed)) {
            continue;
        }
        if (blankCode(value(check.code))) continue;
        if (!exists(check, value)) throw SaveRefused(check.message);
    }
}

bool ReferenceChecks::exists(Check& check, const std::function<Value(std::size_t)>& value) {
    // Binding every read column before each step replaces the previous row's parameters, and reset
    // afterwards readies the statement for the next row.
    if (!check.statement) check.statement = connection_.prepare(check.sql);
    db::Statement& statement = *check.statement;
    for (const std::size_t column : check.reads) {
        statement.bind("R" + std::to_string(column), value(column));
    }
    const bool found = statement.step();
    statement.reset();
    return found;
}

}  // namespace vnd::server
