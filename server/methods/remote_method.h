#pragma once
// One method of a remote data module: its name, the kinds of its arguments in call order,
// and the code that runs it on a database connection.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"
#include "gateway/data_packet.h"
#include "server/methods/call_arguments.h"

namespace vnd::server {

// What a method answers: a data packet, or nothing (saves).
using Payload = std::optional<DataPacket>;

struct RemoteMethod {
    std::string name;
    std::vector<ArgKind> signature;
    // Saves are serialized within one server process; loads run side by side.
    bool writes = false;
    std::function<Payload(db::Connection&, CallArguments&)> run;
};

}  // namespace vnd::server
