#pragma once
// A per-branch list of products (the price percentages, the external codes) as its rules need
// it: whether the branch has a product in the list already, and whether a product is of the
// last level of the product tree. The screen asks the server and its lookup queries; the server
// reads the database inside the save's transaction.

#include <string>

namespace vnd::rules {

class BranchProductList {
public:
    virtual ~BranchProductList() = default;
    // True when the branch's list already holds the product (CDPRODUTO).
    virtual bool holds(const std::string& branch, const std::string& product) = 0;
    // True when the product is registered at the last (deepest) level of the product tree.
    virtual bool lastLevel(const std::string& product) = 0;
};

}  // namespace vnd::rules
