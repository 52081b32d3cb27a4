#pragma once
// The texts of an area's rule failures, by key: one message per line, "KEY|text". The screen
// shows them through its own message table and the server refuses a save with them, so that
// both give the user the same Portuguese text.

#include <map>
#include <string>

#include "rules/row_rule.h"

namespace vnd::rules {

class RuleMessages {
public:
    // Reads the lines of `table`; a line without a key and a bar, or a key given twice, is a
    // programming error (std::logic_error naming the line).
    explicit RuleMessages(std::string table);

    // The table as given, for a screen's message table to load.
    const std::string& table() const { return table_; }
    bool contains(const std::string& key) const { return texts_.contains(key); }
    // The failure's text, "%s" replaced by its argument; an unknown key is a programming error.
    std::string text(const RuleFailure& failure) const;

private:
    std::string table_;
    std::map<std::string, std::string> texts_;
};

}  // namespace vnd::rules
