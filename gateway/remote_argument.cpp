/*
 * Serialises remote call arguments to JSON. A visitor writes each argument's variant, and
 * requestBody wraps the results in an "args" array.
 */
#include "gateway/remote_argument.h"

#include "gateway/packet_json.h"

namespace vnd {

RemoteArgument byRef(std::string& variable) { return RemoteArgument(&variable); }

void RemoteArgument::appendJson(std::string& out) const {
    struct Writer {
        std::string& out;
        void operator()(std::monostate) const { out += "null"; }
        void operator()(const std::string& text) const { appendJsonString(out, text); }
        // A by-reference argument is sent as an object whose "ref" key holds the variable's
        // current text.
        void operator()(const std::string* variable) const {
            out += "{\"ref\":";
            appendJsonString(out, *variable);
            out.push_back('}');
        }
        void operator()(bool flag) const { out += flag ? "true" : "false"; }
        void operator()(double number) const { appendJsonNumber(out, number); }
        // Packets and change logs are held as pointers, so the objects they point to must still
        // exist when the body is written.
        void operator()(const DataPacket* packet) const { vnd::appendJson(out, *packet); }
        void operator()(const ChangeLog* changes) const { vnd::appendJson(out, *changes); }
    };
    std::visit(Writer{out}, value_);
}

// Arguments are written in order, separated by commas. For no arguments the body is {"args":[]}.
std::string requestBody(const std::vector<RemoteArgument>& args) {
    std::string body = "{\"args\":[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i != 0) body.push_back(',');
        args[i].appendJson(body);
    }
    body += "]}";
    return body;
}

}  // namespace vnd
