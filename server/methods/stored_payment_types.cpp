/*
 * Answers the branch payment-type rules by asking TIPORECEFIL whether the branch already has the
 * payment type; one row found is enough.
 */
#include "server/methods/stored_payment_types.h"

namespace vnd::server {

bool StoredPaymentTypes::registered(const std::string& branch, const std::string& paymentType) {
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM TIPORECEFIL WHERE CDFILIAL = :CDFILIAL AND CDTIPORECE = :CDTIPORECE");
    query->bind("CDFILIAL", branch);
    query->bind("CDTIPORECE", paymentType);
    const bool found = query->step();
    if (found) query->reset();
    return found;
}

}  // namespace vnd::server
