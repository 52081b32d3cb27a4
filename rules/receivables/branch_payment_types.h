#pragma once
// The payment types a branch already keeps settings of, as the branch payment-type rules need
// them. The screen asks the server (getTIPORECEFIL with the code); the server reads the
// database inside the save's transaction.

#include <string>

namespace vnd::rules {

class BranchPaymentTypes {
public:
    virtual ~BranchPaymentTypes() = default;
    // True when the branch already has a row for this (padded) payment type.
    virtual bool registered(const std::string& branch, const std::string& paymentType) = 0;
};

}  // namespace vnd::rules
