#pragma once
// The payment types of a branch as the branch payment-type rules read them on the server: from
// the database, through the connection of the save that runs the rules (inside its transaction).

#include "db/database.h"
#include "rules/receivables/branch_payment_types.h"

namespace vnd::server {

class StoredPaymentTypes : public rules::BranchPaymentTypes {
public:
    explicit StoredPaymentTypes(db::Connection& connection) : connection_(connection) {}
    bool registered(const std::string& branch, const std::string& paymentType) override;

private:
    db::Connection& connection_;
};

}  // namespace vnd::server
