/*
 * Checks whether a ticket number is already registered for a branch and store. It loads the
 * server's matching rows into a private record set and tests whether any rows came back.
 */
#include "screens/pargeral/store/registered_tickets.h"

#include "gateway/remote_record_set.h"

namespace vnd::screens {

RegisteredTickets::RegisteredTickets(ConnectionSource connection, QWidget* mainWindow)
    : connection_(std::move(connection)),
      cdsPesqComandaVendalo_("cdsPesqComandaVendalo"),
      wait_(mainWindow) {}

bool RegisteredTickets::registered(const std::string& branch, const std::string& store,
                                   const std::string& number) {
    loadRecordSet(connection_(), "getPesqComandaVendalo", {branch, store, number},
                  cdsPesqComandaVendalo_, wait_);
    const bool found = cdsPesqComandaVendalo_.rowCount() > 0;
    // The rows are closed right after counting, so each call asks the server again and no rows are
    // kept between calls.
    cdsPesqComandaVendalo_.close();
    return found;
}

}  // namespace vnd::screens
