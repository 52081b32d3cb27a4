#pragma once
// The cash registers of a branch as the branch's row rules read them on the server: from the
// database, through the connection of the save that runs the rules (inside its transaction).

#include "db/database.h"
#include "rules/branch/branch_registers.h"

namespace vnd::server {

class StoredRegisters : public rules::BranchRegisters {
public:
    explicit StoredRegisters(db::Connection& connection) : connection_(connection) {}
    bool anyTransmittingThroughFnc(const std::string& branch) override;

private:
    db::Connection& connection_;
};

}  // namespace vnd::server
