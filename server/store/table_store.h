#pragma once
// Generic load and save of dictionary tables.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/database.h"
#include "gateway/data_packet.h"
#include "server/dictionary/dictionary.h"
#include "server/store/call_context.h"

namespace vnd::server {

// A save the server refuses: another user changed the record, an insert or delete on a
// table that is only edited, a value too long for its column. The text is for the user.
class SaveRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Params = std::vector<std::pair<std::string, Value>>;

// Runs a query and returns its rows as a data packet whose fields are the table's fields
// (stored and display columns, dictionary order); each field takes the result column of the
// same name, and a field the query does not select is null.
DataPacket loadTable(db::Connection& connection, const TableDef& table, std::string_view sql,
                     const Params& params = {});

// The same rows as loadTable, written as the JSON of a data packet at the end of `out` while
// they are read, without holding them. Throws db::DbError, or PacketError for a stored text
// that is not UTF-8; `out` is then unusable.
void loadTableJson(std::string& out, db::Connection& connection, const TableDef& table,
                   std::string_view sql, const Params& params = {});

struct RowRules;

// Applies a change log in one transaction: all rows or none. Rows are found by their key
// taken from the old values, and an update whose new key differs from its old one is refused.
// An update writes only the writable stored columns whose new value differs from the old one,
// after checking that each such column still holds the old value. With `rules`, every inserted
// row, and every updated row whose change touches a column a rule reads, is checked by that
// rule first (row_rules.h). Each column written goes into HISTALTERACAO in the same
// transaction, with the time and the call's context (tables that keep history: all of the
// dictionary's). Throws SaveRefused (nothing applied) or db::DbError.
void saveChanges(db::Connection& connection, const TableDef& table, const ChangeLog& changes,
                 const CallContext& context, const RowRules* rules = nullptr);

}  // namespace vnd::server
