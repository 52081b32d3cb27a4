#pragma once
// One method of a remote data module: its name, the kinds of its arguments in call order,
// and the code that runs it on a database connection.

#include <functional>
#include <string>
#include <vector>

#include "db/database.h"
#include "server/dictionary/dictionary.h"
#include "server/methods/call_arguments.h"
#include "server/methods/payload.h"

namespace vnd::server {

struct RemoteMethod {
    std::string name;
    std::vector<ArgKind> signature;
    // Saves are serialized within one server process; loads run side by side.
    bool writes = false;
    std::function<Payload(db::Connection&, CallArguments&)> run;
    // The table whose rows the method's save checks with an area's row rules; null for a
    // method without rules. Tests hold every such table against the lists they probe.
    const TableDef* checkedTable = nullptr;
};

}  // namespace vnd::server
