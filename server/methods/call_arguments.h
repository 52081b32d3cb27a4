#pragma once
// The arguments of one remote call, already checked against the method's signature:
// text, text by reference, boolean, number, data packet or change log; and the call's context
// (method, operator, workstation), which saves record in the change history. A few methods
// take a text by value or by reference in one place (their callers pass either), or a number
// that may be null.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gateway/data_packet.h"
#include "server/store/call_context.h"

namespace vnd::server {

enum class ArgKind { Text, TextRef, Boolean, Number, DataPacket, ChangeLog, TextOrRef, NumberOrNull };

// A text that came by reference where either form is taken (ArgKind::TextOrRef): its final
// value goes back with the answer's refs.
struct ReferencedText {
    std::string text;
};

using Argument =
    std::variant<std::string, bool, double, DataPacket, ChangeLog, ReferencedText, std::monostate>;

// Typed access by position. The dispatcher built every argument from the method's
// signature, so a wrong kind here is a programming error (std::bad_variant_access).
class CallArguments {
public:
    explicit CallArguments(std::vector<Argument> values, CallContext context = {})
        : values_(std::move(values)), context_(std::move(context)) {}

    const std::string& text(std::size_t i) const { return std::get<std::string>(values_.at(i)); }
    // A TextOrRef argument, whichever way it came.
    const std::string& anyText(std::size_t i) const {
        const Argument& value = values_.at(i);
        if (const auto* referenced = std::get_if<ReferencedText>(&value)) return referenced->text;
        return std::get<std::string>(value);
    }
    // A NumberOrNull argument: none for null.
    std::optional<double> numberOrNull(std::size_t i) const {
        const Argument& value = values_.at(i);
        if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
        return std::get<double>(value);
    }
    std::string& textRef(std::size_t i) { return std::get<std::string>(values_.at(i)); }
    bool boolean(std::size_t i) const { return std::get<bool>(values_.at(i)); }
    double number(std::size_t i) const { return std::get<double>(values_.at(i)); }
    const DataPacket& packet(std::size_t i) const { return std::get<DataPacket>(values_.at(i)); }
    const ChangeLog& changeLog(std::size_t i) const { return std::get<ChangeLog>(values_.at(i)); }

    const std::vector<Argument>& values() const { return values_; }
    const CallContext& context() const { return context_; }

private:
    std::vector<Argument> values_;
    CallContext context_;
};

}  // namespace vnd::server
