#pragma once
// The demo company: branches with cash registers, clients with valid CPF and CNPJ numbers,
// cost centres, consumer types, operators, sellers, price tables, series, product groups and
// fee products, the code tables of the branch parameters, banks, the general parameters and
// the sales parameters of all branches but one.

#include "db/database.h"

namespace vnd::server {

// Fills a migrated database that holds no branch yet, in one transaction, and returns true;
// returns false and changes nothing when the database already has branches.
bool fillDemoData(db::Connection& connection);

}  // namespace vnd::server
