#pragma once
// The products as the product rules read them on the server: from the database, through the
// connection of the save that runs the rules (inside its transaction).

#include <string>

#include "db/database.h"
#include "rules/product/branch_product_list.h"
#include "rules/product/product_codes.h"

namespace vnd::server {

class StoredProductCodes : public rules::ProductCodes {
public:
    explicit StoredProductCodes(db::Connection& connection) : connection_(connection) {}
    bool heldByAnother(const std::string& column, const std::string& code,
                       const std::string& product) override;

private:
    db::Connection& connection_;
};

// The list kept in `table` (PERCACRPROD or PRODEXTERNO), keyed by branch and product.
class StoredBranchProductList : public rules::BranchProductList {
public:
    StoredBranchProductList(db::Connection& connection, std::string table)
        : connection_(connection), table_(std::move(table)) {}
    bool holds(const std::string& branch, const std::string& product) override;
    bool lastLevel(const std::string& product) override;

private:
    db::Connection& connection_;
    std::string table_;
};

}  // namespace vnd::server
