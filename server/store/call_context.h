#pragma once
// Who makes a call and through which method: what the change history records beside each
// change. Operator and workstation are what the client declares in its call; the bearer token
// authenticates the installation, not the person.

#include <string>

namespace vnd::server {

struct CallContext {
    std::string method;        // the remote method, as the catalogue names it
    std::string operatorCode;  // empty when the client declared none
    std::string workstation;   // the client's host name; empty when it declared none
};

}  // namespace vnd::server
