#pragma once
// The order tickets registered for a store, as the ticket rules need them. The screen asks the
// server (getPesqComandaVendalo); the server reads the database inside the save's transaction.

#include <string>

namespace vnd::rules {

class StoreTickets {
public:
    virtual ~StoreTickets() = default;
    // True when the store of the branch already has a ticket with this (padded) number.
    virtual bool registered(const std::string& branch, const std::string& store,
                            const std::string& number) = 0;
};

}  // namespace vnd::rules
