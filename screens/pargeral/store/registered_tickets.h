#pragma once
// The tickets a store has registered, as the ticket rules read them on the screen: asked of the
// server (getPesqComandaVendalo) with the wait animation.

#include <QWidget>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "rules/store/store_tickets.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class RegisteredTickets : public rules::StoreTickets {
public:
    RegisteredTickets(ConnectionSource connection, QWidget* mainWindow);

    bool registered(const std::string& branch, const std::string& store,
                    const std::string& number) override;

private:
    ConnectionSource connection_;
    RecordSet cdsPesqComandaVendalo_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
