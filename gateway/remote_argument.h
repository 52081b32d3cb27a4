#pragma once
// One argument of a remote call, of the kinds the server methods take: text by value,
// text variable by reference (sent, then replaced by the value the server answers), boolean,
// number, data packet or change log, and null for an empty variant (the installment number
// before the change of a new fee row).
//
// A by-reference text, a data packet and a change log are referred to, not copied: they must
// outlive the call, which is synchronous, so `call("m", {packet, byRef(text)})` is fine.
// An integer must be made a double (`double(levels)`): from an int the choice between boolean
// and number would be a guess, so the compiler refuses it.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gateway/data_packet.h"

namespace vnd {

class RemoteArgument {
public:
    RemoteArgument(std::string_view text) : value_(std::string(text)) {}
    RemoteArgument(const char* text) : value_(std::string(text)) {}
    RemoteArgument(const std::string& text) : value_(text) {}
    RemoteArgument(bool flag) : value_(flag) {}
    RemoteArgument(double number) : value_(number) {}
    RemoteArgument(const DataPacket& packet) : value_(&packet) {}
    RemoteArgument(const ChangeLog& changes) : value_(&changes) {}
    RemoteArgument(DataPacket&&) = delete;  // would refer to a temporary past the call
    RemoteArgument(ChangeLog&&) = delete;

    friend RemoteArgument byRef(std::string& variable);
    // JSON null.
    static RemoteArgument null() { return RemoteArgument(std::monostate{}); }

    bool isReference() const { return std::holds_alternative<std::string*>(value_); }
    std::string& referencedText() const { return *std::get<std::string*>(value_); }

    // Appends the argument's JSON form: "text", {"ref": "text"}, true, 1.5, {packet}.
    void appendJson(std::string& out) const;

private:
    explicit RemoteArgument(std::string* variable) : value_(variable) {}
    explicit RemoteArgument(std::monostate) : value_(std::monostate{}) {}

    std::variant<std::monostate, std::string, std::string*, bool, double, const DataPacket*, const ChangeLog*>
        value_;
};

// A text variable passed by reference.
RemoteArgument byRef(std::string& variable);

// The request body {"args": [...]}.
std::string requestBody(const std::vector<RemoteArgument>& args);

}  // namespace vnd
