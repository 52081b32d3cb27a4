#pragma once
// What a remote method answers: nothing (saves), a data packet, or a data packet already in
// its JSON form (a load that writes its rows as it reads them, without holding them).

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "gateway/data_packet.h"

namespace vnd::server {

// The JSON text of one data packet.
struct PacketJson {
    std::string text;
};

// Implicit from each form, so that a method simply returns std::nullopt, a packet or its JSON.
class Payload {
public:
    Payload(std::nullopt_t) {}
    Payload(DataPacket packet) : value_(std::move(packet)) {}
    Payload(PacketJson json) : value_(std::move(json)) {}

    // The answer's "result": null, or the packet's JSON (the encoded form is moved out).
    std::string takeJson() &&;

private:
    std::variant<std::monostate, DataPacket, PacketJson> value_;
};

}  // namespace vnd::server
