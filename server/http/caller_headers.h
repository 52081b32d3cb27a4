#pragma once
// The call's context from its request: the method, and the operator, workstation and branch
// that the client declares in the headers X-Operator, X-Workstation and X-Branch (declared, not
// proven: the bearer token authenticates the installation, not the person).

#include <string_view>

#include "server/store/call_context.h"

namespace vnd::server {

inline constexpr const char* kOperatorHeader = "X-Operator";
inline constexpr const char* kWorkstationHeader = "X-Workstation";
inline constexpr const char* kBranchHeader = "X-Branch";

// A missing header gives empty text. A value longer than its column (operator and workstation
// in HISTALTERACAO, the branch code of FILIAL) is cut at the column's width in characters, and
// the cut is logged; control characters and bytes that are not UTF-8 become "?".
CallContext callerContext(std::string_view module, std::string_view method,
                          std::string_view operatorHeader, std::string_view workstationHeader,
                          std::string_view branchHeader);

}  // namespace vnd::server
