#pragma once
// The methods of each subject, added to the catalogue at start.

#include <string_view>

#include "server/methods/method_catalogue.h"

namespace vnd::server {

inline constexpr std::string_view kParGeralModule = "vnd08600.rdmParGEral";
inline constexpr std::string_view kCustProdModule = "Cus.rdmCustProd";

void addGeneralMethods(MethodCatalogue& catalogue);  // company-wide parameters and banks
void addBranchMethods(MethodCatalogue& catalogue);   // branch parameters, contracts, registers
void addLookupMethods(MethodCatalogue& catalogue);   // search lists of the branch tabs
void addCostMethods(MethodCatalogue& catalogue);     // cost types
void addHistoryMethods(MethodCatalogue& catalogue);  // the change history of a record
void addStoreMethods(MethodCatalogue& catalogue);    // stores and their order tickets
void addProductMethods(MethodCatalogue& catalogue);  // product sale settings and branch lists

}  // namespace vnd::server
