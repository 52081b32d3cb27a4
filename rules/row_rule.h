#pragma once
// A row rule: a check (and possibly a normalisation) of the values of one row, written once and
// run in two places. The screen runs an area's rules before it posts the row, and maps a
// failure to its message, sub-tab and focus; the server runs them on every row a save would
// store, and refuses the call with the failure's text.
//
// A rule reads the row by field name through RuleRow and may write normalised values back
// (a default for an empty field, a trailing separator on a directory). A rule also knows whether
// the row is new (insert-only checks, defaults of new rows) and who saves it (the operator and
// branch of the session: "an empty operator takes the logged-in operator"). Rules that need other
// rows (the branch's cash registers) get them through a small interface of their area, which
// the screen implements with its remote methods and the server with the database inside the
// save's transaction.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gateway/value.h"

namespace vnd::rules {

// Who saves the row: the operator logged in at the desktop and the branch it processes. On the
// screen the host values; on the server what the client declares with its call. Empty when
// unknown.
struct RuleSession {
    std::string operatorCode;
    std::string branchCode;
};

// The row a rule reads and normalises. On the screen: the current row of a record set being
// edited. On the server: the row a save would store (the new values, with the stored values of
// the columns the change does not carry).
class RuleRow {
public:
    virtual ~RuleRow() = default;
    // Null for an empty field. A field the row does not have is a programming error
    // (std::logic_error naming it).
    virtual Value value(const std::string& field) const = 0;
    virtual void setValue(const std::string& field, const Value& value) = 0;

    // For a row the save will insert, its number among the new rows of that save (from 1, in
    // the order of the change log); none for a stored row being updated.
    virtual std::optional<int> newRow() const = 0;
    bool inserted() const { return newRow().has_value(); }

    virtual const RuleSession& session() const = 0;
};

// Why a rule refuses the row: the field at fault, the key of the message in the area's table,
// and the text that replaces "%s" in it (empty when the message has none).
struct RuleFailure {
    std::string field;
    std::string messageKey;
    std::string argument;

    bool operator==(const RuleFailure&) const = default;
};

struct RowRule {
    std::string name;                     // unique within its area's list
    std::vector<std::string> reads;       // every field the rule reads (and writes)
    std::vector<std::string> messageKeys; // every key its failures can name
    std::function<std::optional<RuleFailure>(RuleRow&)> check;
};

// An area's before-post list, in the order the rules run.
using RuleList = std::vector<RowRule>;

}  // namespace vnd::rules
