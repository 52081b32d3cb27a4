/*
 * Validates the table definitions while the dictionary is built and throws std::invalid_argument
 * at the first problem. For each table it checks three things: the key is non-empty and made of
 * the table's columns, each column reference holds, and each dependent table carries the key. A
 * reference's key matches, and those of its links, must cover the target table's key exactly, each
 * key column once. Matches through another table must also cover that table's key. Names compare
 * with letter case ignored.
 */
#include "server/dictionary/dictionary_check.h"

#include <strings.h>

#include <stdexcept>
#include <string>

namespace vnd::server {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    // The size test comes first, so a prefix never matches: "CDLOJA" against "CDLOJAX" is false.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

class DictionaryCheck {
public:
    // Only a reference is kept, so the vector has to outlive the checker; checkDictionary uses it
    // inside one expression.
    explicit DictionaryCheck(const std::vector<TableDef>& tables) : tables_(tables) {}

    void run() const {
        for (const TableDef& table : tables_) {
            // fail always throws, so the first error found ends the run.
            if (table.key.empty()) fail(table.name, "não tem chave");
            for (const std::string& key : table.key) {
                if (table.column(key) == nullptr) {
                    fail(table.name, "tem na chave " + key + ", que não é coluna da tabela");
                }
            }
            for (const ColumnDef& column : table.columns) {
                if (column.reference) checkReference(table, column, *column.reference);
            }
            for (const std::string& dependent : table.dependentTables) {
                // Throws if a dependent table name is not in the dictionary.
                checkDependent(table, existing(table.name, dependent));
            }
        }
    }

private:
    [[noreturn]] static void fail(const std::string& where, const std::string& what) {
        throw std::invalid_argument("Dicionário de dados: " + where + " " + what + ".");
    }

    const TableDef* find(const std::string& name) const {
        for (const TableDef& table : tables_) {
            if (sameName(table.name, name)) return &table;
        }
        return nullptr;
    }

    const TableDef& existing(const std::string& where, const std::string& name) const {
        const TableDef* table = find(name);
        if (table == nullptr) fail(where, "referencia a tabela " + name + ", que não existe");
        return *table;
    }

    // The matched columns are columns of `target` and cover its key, each key column once.
    static void checkCoversKey(const std::string& where, const TableDef& target,
                               const std::vector<std::string>& matched) {
        // Three rules. Each matched name is a column of the target, each key column is matched
        // exactly once, and nothing else is matched. With key {CDFILIAL, CDLOJA}, {CDFILIAL,
        // CDLOJA, CDFILIAL} fails the second rule; {CDFILIAL, CDLOJA, NMLOJA} passes the second
        // and fails on its size.
        for (const std::string& name : matched) {
            if (target.column(name) == nullptr) {
                fail(where, "usa a coluna " + name + ", que a tabela " + target.name + " não tem");
            }
        }
        for (const std::string& key : target.key) {
            int times = 0;
            for (const std::string& name : matched) times += sameName(name, key) ? 1 : 0;
            if (times != 1) {
                fail(where, "deve ligar uma vez a coluna " + key + " da chave de " + target.name);
            }
        }
        if (matched.size() != target.key.size()) {
            fail(where, "liga colunas que não são da chave de " + target.name);
        }
    }

    static void checkStoredColumn(const std::string& where, const TableDef& table,
                                  const std::string& name) {
        const ColumnDef* column = table.column(name);
        // A display column has no value of its own to read, so it cannot supply a match.
        if (column == nullptr || !column->stored) {
            fail(where, "lê a coluna " + name + ", que não é coluna gravada de " + table.name);
        }
    }

    // Each match names a column of `target`, and its value a stored column of the saved row or
    // of the row of `through` that the saved row's columns name by that table's key.
    void checkMatches(const std::string& where, const TableDef& table, const TableDef& target,
                      const std::vector<ReferenceMatch>& matches) const {
        std::vector<std::string> matched;
        for (const ReferenceMatch& match : matches) {
            matched.push_back(match.column);
            // A direct match reads the saved row's column. A `through` match reads the through
            // table's row, whose key the throughKey names must cover, each named as a stored
            // column of the saved row.
            if (match.through.empty()) {
                checkStoredColumn(where, table, match.from);
                continue;
            }
            const TableDef& through = existing(where, match.through);
            checkStoredColumn(where, through, match.from);
            checkCoversKey(where, through, match.throughKey);
            for (const std::string& key : match.throughKey) checkStoredColumn(where, table, key);
        }
        checkCoversKey(where, target, matched);
    }

    void checkReference(const TableDef& table, const ColumnDef& column,
                        const Reference& reference) const {
        const std::string where = table.name + "." + column.name;
        const TableDef& target = existing(where, reference.table);
        checkMatches(where, table, target, reference.key);
        // At least one direct match must read the code column itself. Otherwise the referenced row
        // would not depend on the code being checked.
        bool codeMatched = false;
        for (const ReferenceMatch& match : reference.key) {
            codeMatched =
                codeMatched || (match.through.empty() && sameName(match.from, column.name));
        }
        if (!codeMatched) fail(where, "não liga o próprio código à chave de " + target.name);
        for (const ReferenceFilter& filter : reference.filters) {
            if (target.column(filter.column) == nullptr) {
                fail(where, "filtra pela coluna " + filter.column + ", que a tabela " +
                                target.name + " não tem");
            }
            // A filter needs at least one of a value list, orNull or notNull.
            if (filter.values.empty() && !filter.orNull && !filter.notNull) {
                fail(where, "filtra a coluna " + filter.column + " sem valores");
            }
        }
        for (const ReferenceLink& link : reference.links) {
            checkMatches(where, table, existing(where, link.table), link.key);
        }
        // Only a reference that accepts unknown codes may go without the refusal message.
        if (reference.message.empty() && !reference.acceptsUnknown) {
            fail(where, "não tem a mensagem de código não cadastrado");
        }
    }

    // The dependent table has a stored column of the name of each key column.
    static void checkDependent(const TableDef& table, const TableDef& dependent) {
        // A delete looks for dependent rows through columns named as this table's key columns, so
        // the dependent table must store each of them.
        for (const std::string& key : table.key) {
            checkStoredColumn(table.name + " (dependente " + dependent.name + ")", dependent, key);
        }
    }

    const std::vector<TableDef>& tables_;
};

}  // namespace

void checkDictionary(const std::vector<TableDef>& tables) { DictionaryCheck(tables).run(); }

}  // namespace vnd::server
