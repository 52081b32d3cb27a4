#pragma once
// Whether a branch has a cash register that transmits its NFC-e through the "FNC" emission
// mode, which needs a transmission time-out. The registers are read into a record set of this
// check's own, so that the "Caixa" tab's record set keeps its rows and pending changes.

#include <QWidget>
#include <string>

#include "framework/core/host_wait_indicator.h"
#include "gateway/record_set.h"
#include "rules/branch/branch_registers.h"
#include "screens/pargeral/shared/connection_source.h"

namespace vnd::screens {

class FncRegisters : public rules::BranchRegisters {
public:
    FncRegisters(ConnectionSource connection, QWidget* mainWindow);
    FncRegisters(const FncRegisters&) = delete;
    FncRegisters& operator=(const FncRegisters&) = delete;

    // Reads the branch's registers from the server (errors propagate).
    bool anyTransmittingThroughFnc(const std::string& branch) override;

private:
    ConnectionSource connection_;
    RecordSet registers_;
    fw::HostWaitIndicator wait_;
};

}  // namespace vnd::screens
