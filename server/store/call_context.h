#pragma once
// Who makes a call and through which method: what the change history records beside each
// change, and the session the row rules of a save read. Operator, workstation and branch are
// what the client declares in its call; the bearer token authenticates the installation, not
// the person.

#include <string>

namespace vnd::server {

struct CallContext {
    std::string method;           // the remote method, as the catalogue names it
    std::string operatorCode;     // empty when the client declared none
    std::string workstation;      // the client's host name; empty when it declared none
    std::string branchCode = {};  // the branch the client processes; empty when it declared none
};

}  // namespace vnd::server
