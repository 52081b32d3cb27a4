#pragma once
// The payload of a successful remote call: a data packet, null, or (getNrSerieNFCe) a list of
// payload elements, which may be data packets, texts, numbers, booleans or null.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "gateway/data_packet.h"

namespace vnd {

class ResultPayload {
public:
    ResultPayload() = default;  // null
    explicit ResultPayload(DataPacket packet) : value_(std::move(packet)) {}
    explicit ResultPayload(std::string text) : value_(std::move(text)) {}
    explicit ResultPayload(double number) : value_(number) {}
    explicit ResultPayload(bool flag) : value_(flag) {}
    explicit ResultPayload(std::vector<ResultPayload> items) : value_(std::move(items)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isPacket() const { return std::holds_alternative<DataPacket>(value_); }
    bool isArray() const { return std::holds_alternative<std::vector<ResultPayload>>(value_); }

    // Each accessor throws ServerError, naming what was expected, when the payload is of
    // another kind: the caller relies on the method's documented answer.
    const DataPacket& packet() const&;
    DataPacket packet() &&;
    const std::string& text() const;
    double number() const;
    bool flag() const;
    const std::vector<ResultPayload>& items() const;
    std::size_t size() const { return items().size(); }
    const ResultPayload& operator[](std::size_t index) const;  // throws ServerError past the end

    bool operator==(const ResultPayload&) const = default;

private:
    std::variant<std::monostate, DataPacket, std::string, double, bool, std::vector<ResultPayload>>
        value_;
};

}  // namespace vnd
