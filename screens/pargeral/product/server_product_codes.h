#pragma once
// The product rules' view of the other products' bar and keyboard codes, on the screen: asked
// of the server with getCDBARPRODUTO and getCDPROTECLADO under the wait animation.

#include <QWidget>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "rules/product/product_codes.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class ServerProductCodes : public rules::ProductCodes {
public:
    ServerProductCodes(ConnectionSource connection, QWidget* mainWindow);

    bool heldByAnother(const std::string& column, const std::string& code,
                       const std::string& product) override;

private:
    ConnectionSource connection_;
    RecordSet others_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
