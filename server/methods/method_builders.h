#pragma once
// The two common shapes of remote methods: a load that runs one query over one dictionary
// table with the text arguments as its parameters, and a save that applies the change log of
// one table.

#include <string>
#include <vector>

#include "server/methods/remote_method.h"

namespace vnd::server {

// Every argument is a text; argument i binds the SQL parameter parameterNames[i].
RemoteMethod loadMethod(std::string name, std::string table, std::string sql,
                        std::vector<std::string> parameterNames);

// One argument, the change log, applied in one transaction by the table store.
RemoteMethod saveMethod(std::string name, std::string table);

}  // namespace vnd::server
