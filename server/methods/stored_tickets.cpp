/*
 * Tells the ticket rules whether a store of a branch already has a ticket with this number
 * (DSCOMANDAVENDALO), stopping at the first row found; the match is exact on all three values.
 */
#include "server/methods/stored_tickets.h"

namespace vnd::server {

bool StoredTickets::registered(const std::string& branch, const std::string& store,
                               const std::string& number) {
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM COMANDAVENDALO WHERE CDFILIAL = :CDFILIAL AND CDLOJA = :CDLOJA "
        "AND DSCOMANDAVENDALO = :DSCOMANDAVENDALO");
    query->bind("CDFILIAL", branch);
    query->bind("CDLOJA", store);
    query->bind("DSCOMANDAVENDALO", number);
    const bool found = query->step();
    if (found) query->reset();
    return found;
}

}  // namespace vnd::server
