#pragma once
// The bar and keyboard codes of the products, as the product rules need them. The screen asks
// the server (getCDBARPRODUTO, getCDPROTECLADO); the server reads the database inside the save's
// transaction.

#include <string>

namespace vnd::rules {

class ProductCodes {
public:
    virtual ~ProductCodes() = default;
    // True when a product other than `product` holds `code` in `column` (CDBARPRODUTO or
    // CDPROTECLADO).
    virtual bool heldByAnother(const std::string& column, const std::string& code,
                               const std::string& product) = 0;
};

}  // namespace vnd::rules
