#pragma once
// The order tickets of a store as the ticket rules read them on the server: from the database,
// through the connection of the save that runs the rules (inside its transaction).

#include "db/database.h"
#include "rules/store/store_tickets.h"

namespace vnd::server {

class StoredTickets : public rules::StoreTickets {
public:
    explicit StoredTickets(db::Connection& connection) : connection_(connection) {}
    bool registered(const std::string& branch, const std::string& store,
                    const std::string& number) override;

private:
    db::Connection& connection_;
};

}  // namespace vnd::server
