#pragma once
// Decoding of data packets and change logs that are part of a larger JSON document
// (request arguments, result packets), from an already parsed simdjson element.

#include <simdjson.h>

#include "gateway/packet_json.h"

namespace vnd {

DataPacket dataPacketFrom(simdjson::dom::element element);  // throws PacketError
ChangeLog changeLogFrom(simdjson::dom::element element);    // throws PacketError

}  // namespace vnd
