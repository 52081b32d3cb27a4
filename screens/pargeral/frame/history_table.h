#pragma once
// Where the change history of a record set's rows is kept, as its tab declares it: the server's
// table whose history "Histórico" opens for the current row (`.history = "PARAVEND"`), or none
// (`.history = kNoHistory`). A declaration that says neither leaves it unstated, which the
// screen's bindings test refuses, naming the record set.

#include <cstddef>

namespace vnd::screens {

class HistoryTable {
public:
    constexpr HistoryTable() = default;
    // Implicit, so that a declaration reads `.history = "PARAVEND"`.
    constexpr HistoryTable(const char* table) : table_(table), stated_(true) {}
    HistoryTable(std::nullptr_t) = delete;

    static constexpr HistoryTable none() {
        HistoryTable history;
        history.stated_ = true;
        return history;
    }

    constexpr bool stated() const { return stated_; }
    // The server's table; null when the record set has no history or it is unstated.
    constexpr const char* table() const { return table_; }

private:
    const char* table_ = nullptr;
    bool stated_ = false;
};

// A record set whose rows keep no history (a private or computed one).
inline constexpr HistoryTable kNoHistory = HistoryTable::none();

}  // namespace vnd::screens
