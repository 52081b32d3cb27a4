#pragma once
// The two common shapes of remote methods: a load that runs one query over one dictionary
// table with the text arguments as its parameters, and a save that applies the change log of
// one table. The table is named in the dictionary, or given (and must outlive the method).

#include <string>
#include <vector>

#include "server/dictionary/dictionary.h"
#include "server/methods/remote_method.h"
#include "server/store/row_rules.h"

namespace vnd::server {

// Every argument is a text; argument i binds the SQL parameter parameterNames[i]. The rows are
// written into the answer as they are read.
RemoteMethod loadMethod(std::string name, std::string table, std::string sql,
                        std::vector<std::string> parameterNames);
RemoteMethod loadMethod(std::string name, const TableDef& table, std::string sql,
                        std::vector<std::string> parameterNames);

// One argument, the change log, applied in one transaction by the table store, which records
// the changes with the call's context in the change history; with `rules`, the rows it would
// store are checked by the area's row rules first.
RemoteMethod saveMethod(std::string name, std::string table);
RemoteMethod saveMethod(std::string name, std::string table, RowRules rules);
RemoteMethod saveMethod(std::string name, const TableDef& table);
RemoteMethod saveMethod(std::string name, const TableDef& table, RowRules rules);

}  // namespace vnd::server
