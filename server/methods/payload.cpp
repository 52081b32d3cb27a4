/*
 * Moves out the stored JSON text, encodes a packet with toJson, or answers "null" when empty.
 */
#include "server/methods/payload.h"

#include "gateway/packet_json.h"

namespace vnd::server {

std::string Payload::takeJson() && {
    if (auto* json = std::get_if<PacketJson>(&value_)) return std::move(json->text);
    if (const auto* packet = std::get_if<DataPacket>(&value_)) return toJson(*packet);
    return "null";
}

}  // namespace vnd::server
