/*
 * Asks the server whether another product already uses a bar or keyboard code. The column picks
 * the method, which gets the code and the asking product; any returned row means the code is
 * taken.
 */
#include "screens/pargeral/product/server_product_codes.h"

#include <stdexcept>

#include "gateway/remote_record_set.h"

namespace vnd::screens {

ServerProductCodes::ServerProductCodes(ConnectionSource connection, QWidget* mainWindow)
    : connection_(std::move(connection)), others_("cdsCodigosProduto"), wait_(mainWindow) {}

bool ServerProductCodes::heldByAnother(const std::string& column, const std::string& code,
                                       const std::string& product) {
    const char* method = column == "CDBARPRODUTO"   ? "getCDBARPRODUTO"
                         : column == "CDPROTECLADO" ? "getCDPROTECLADO"
                                                    : nullptr;
    // Only these two columns have a method; any other throws std::logic_error instead of
    // answering.
    if (!method) throw std::logic_error("código de produto sem método: " + column);
    loadRecordSet(connection_(), method, {code, product}, others_, wait_);
    const bool held = others_.rowCount() > 0;
    others_.close();
    return held;
}

}  // namespace vnd::screens
