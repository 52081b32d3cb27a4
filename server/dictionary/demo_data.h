#pragma once
// The demo company: branches with cash registers, clients with valid CPF and CNPJ numbers,
// cost centres, consumer types, operators, sellers, price tables, series, product groups and
// fee products, the code tables of the branch parameters, banks, the general parameters and
// the sales parameters of all branches but one.
//
// It grows in steps, like the schema: each step adds the rows of one subject, is applied once
// to every demo database (one created with --demo), and is recorded in DEMO_VERSION, which only
// demo databases have. A database with branches of its own never gets demo rows.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "db/database.h"

namespace vnd::server {

struct DemoStep {
    std::string description;
    std::function<void(db::Connection&)> fill;
};

// The demo's history, oldest first. Append only: a step that has reached a demo database is
// never changed or removed. A step may rely on the rows of the steps before it.
const std::vector<DemoStep>& demoSteps();

// Applies the steps a demo database lacks, each in its own transaction, and returns how many
// it applied. A database without branches becomes a demo database and takes every step. A
// database holding exactly the demo's branches but no DEMO_VERSION was filled before the demo
// grew in steps: it has the first step's rows, which are recorded without being added again.
// Any other database (branches of its own) is not a demo database: nothing is changed and
// the answer is none.
std::optional<int> fillDemoData(db::Connection& connection,
                                const std::vector<DemoStep>& steps = demoSteps());

}  // namespace vnd::server
