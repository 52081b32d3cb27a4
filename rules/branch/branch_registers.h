#pragma once
// The cash registers of a branch, as the branch's rules need them. The screen reads them with
// the remote method getCAIXA into a record set of its own; the server reads them from the
// database inside the save's transaction.

#include <string>

namespace vnd::rules {

class BranchRegisters {
public:
    virtual ~BranchRegisters() = default;
    // True when the branch has a register that transmits its NFC-e through the "FNC"
    // emission mode, which needs a transmission time-out.
    virtual bool anyTransmittingThroughFnc(const std::string& branch) = 0;
};

}  // namespace vnd::rules
