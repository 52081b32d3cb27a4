#pragma once
// JSON form of data packets and change logs:
//   {"fields": [{"name": "CDFILIAL", "type": "string", "size": 4}, ...], "rows": [[...], ...]}
//   {"fields": [...], "changes": [{"op": "insert", "new": [...]},
//                                 {"op": "update", "old": [...], "new": [...]},
//                                 {"op": "delete", "old": [...]}]}
// Null travels as null; dates and times as ISO 8601 text. Decoding checks the whole
// document (shape, field types, row widths, value kinds, string sizes) and throws
// PacketError with a Portuguese text; it never returns half a packet.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gateway/data_packet.h"
#include "gateway/value_view.h"

namespace vnd {

class PacketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void appendJson(std::string& out, const DataPacket& packet);
void appendJson(std::string& out, const ChangeLog& changes);
void appendJsonString(std::string& out, std::string_view text);  // quoted and escaped
// The shortest text that reads back as exactly this double, never a run of digits beyond the
// integers a reader takes; throws PacketError for NaN and infinities.
void appendJsonNumber(std::string& out, double number);

inline std::string toJson(const DataPacket& packet) {
    std::string out;
    appendJson(out, packet);
    return out;
}
inline std::string toJson(const ChangeLog& changes) {
    std::string out;
    appendJson(out, changes);
    return out;
}

// Writes a data packet row by row, for producers that never hold all rows at once (the server
// writes a query's rows as it reads them). The output is complete after finish(); after a
// PacketError from row() it is unusable and the caller drops it.
class PacketJsonWriter {
public:
    PacketJsonWriter(std::string& out, std::vector<FieldDef> fields);
    PacketJsonWriter(const PacketJsonWriter&) = delete;
    PacketJsonWriter& operator=(const PacketJsonWriter&) = delete;

    const std::vector<FieldDef>& fields() const { return fields_; }
    void row(const Row& values);  // one value per field, as in a DataPacket row
    // The same row one value at a time, from values that are not kept: beginRow(), value() for
    // each field in order, endRow().
    void beginRow();
    void value(const ValueView& value);
    void endRow();
    void finish();

private:
    std::string& out_;
    std::size_t used_;  // end of the text written; the string may hold room beyond it
    std::vector<FieldDef> fields_;
    std::size_t rows_ = 0;
    std::size_t column_ = 0;  // values written of the current row
};

DataPacket parseDataPacket(std::string_view json);
ChangeLog parseChangeLog(std::string_view json);

}  // namespace vnd
