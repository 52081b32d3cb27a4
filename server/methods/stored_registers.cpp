/*
 * Tells the branch rules whether any cash register of the branch issues its sales through FNC,
 * stopping at the first register found.
 */
#include "server/methods/stored_registers.h"

namespace vnd::server {

bool StoredRegisters::anyTransmittingThroughFnc(const std::string& branch) {
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM CAIXA WHERE CDFILIAL = :CDFILIAL AND IDTPEMISSAOVENDALO = 'FNC'");
    query->bind("CDFILIAL", branch);
    const bool found = query->step();
    if (found) query->reset();
    return found;
}

}  // namespace vnd::server
