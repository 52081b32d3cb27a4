/*
 * Answers the per-branch list rules' two questions from the server. find moves a one-row lookup
 * query to the product. holds asks the list's getVal method with the branch and the product's tree
 * code, and lastLevel reads the query's last-level flag. Both run find first, so the query always
 * holds the product last asked about.
 */
#include "screens/pargeral/product/server_branch_product_list.h"

#include "gateway/remote_record_set.h"

namespace vnd::screens {
namespace {

// Levels compare as numbers ("3" and "03" are one level), as the server reads them.
constexpr const char* kProductSql =
    "SELECT P.CDARVPROD, CASE WHEN CAST(P.CDNVPRODUTO AS INTEGER) = (SELECT "
    "MAX(CAST(CDNVPRODUTO AS INTEGER)) FROM PRODUTO) THEN 'S' ELSE 'N' END AS IDULTNIVEL FROM "
    "PRODUTO P WHERE P.CDPRODUTO = :CDPRODUTO";

}  // namespace

ServerBranchProductList::ServerBranchProductList(ConnectionSource connection,
                                                 std::string listedMethod, QWidget* mainWindow)
    : connection_(std::move(connection)),
      listedMethod_(std::move(listedMethod)),
      product_(QString::fromLatin1(kProductSql)),
      listed_("cdsProdutoListado"),
      wait_(mainWindow) {}

bool ServerBranchProductList::find(const std::string& product) {
    // Closing before the parameter is set makes every call run the query again, even for the same
    // product.
    product_.Close();
    product_.setParam(QStringLiteral("CDPRODUTO"), QString::fromStdString(product));
    product_.Open();
    return !product_.IsEmpty();
}

bool ServerBranchProductList::holds(const std::string& branch, const std::string& product) {
    // An unknown product counts as not held, and the server is not asked.
    if (!find(product)) return false;
    const std::string treeCode = product_.FieldText(QStringLiteral("CDARVPROD")).toStdString();
    loadRecordSet(connection_(), listedMethod_, {branch, treeCode}, listed_, wait_);
    const bool held = listed_.rowCount() > 0;
    // The listed rows are only counted, so the record set is closed again before the next check.
    listed_.close();
    return held;
}

bool ServerBranchProductList::lastLevel(const std::string& product) {
    return find(product) && product_.FieldText(QStringLiteral("IDULTNIVEL")) == QLatin1String("S");
}

}  // namespace vnd::screens
