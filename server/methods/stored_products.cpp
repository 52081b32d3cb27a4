/*
 * Answers the product rules from the database: whether a bar or keyboard code is already held by
 * some other product, whether a branch's list table holds a product, and whether a product sits on
 * the deepest level. Each answer is one SELECT 1 that stops at the first row.
 */
#include "server/methods/stored_products.h"

#include <memory>
#include <stdexcept>

namespace vnd::server {

namespace {

bool found(db::Statement& query) {
    const bool any = query.step();
    if (any) query.reset();
    return any;
}

}  // namespace

bool StoredProductCodes::heldByAnother(const std::string& column, const std::string& code,
                                       const std::string& product) {
    // The column name is spliced into the SQL text, not bound, so only the two product-code
    // columns are accepted.
    if (column != "CDBARPRODUTO" && column != "CDPROTECLADO") {
        throw std::logic_error("coluna de código de produto desconhecida: " + column);
    }
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM PRODUTO WHERE " + column + " = :CODIGO AND CDPRODUTO <> :CDPRODUTO");
    query->bind("CODIGO", code);
    query->bind("CDPRODUTO", product);
    return found(*query);
}

bool StoredBranchProductList::holds(const std::string& branch, const std::string& product) {
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM " + table_ + " WHERE CDFILIAL = :CDFILIAL AND CDPRODUTO = :CDPRODUTO");
    query->bind("CDFILIAL", branch);
    query->bind("CDPRODUTO", product);
    return found(*query);
}

// The last level is the deepest one any product has, as the screen's product lookup reads it;
// levels compare as numbers ("3" and "03" are one level).
bool StoredBranchProductList::lastLevel(const std::string& product) {
    const std::unique_ptr<db::Statement> query = connection_.prepare(
        "SELECT 1 FROM PRODUTO WHERE CDPRODUTO = :CDPRODUTO AND CAST(CDNVPRODUTO AS INTEGER) = "
        "(SELECT MAX(CAST(CDNVPRODUTO AS INTEGER)) FROM PRODUTO)");
    query->bind("CDPRODUTO", product);
    return found(*query);
}

}  // namespace vnd::server
