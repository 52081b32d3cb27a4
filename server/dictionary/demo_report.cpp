// The head office's hotel connection and its AME client secret: the branch screen and the
// parameter report show how each is hidden.

#include <string>

#include "server/dictionary/demo_parts.h"

namespace vnd::server::demo {

void fillHotelConnection(db::Connection& connection) {
    auto update = connection.prepare(
        "UPDATE PARAVEND SET IDINTHOTEL = 'S', DSSTRINGHOTEL = :HOTEL, DSLOGINAME = :LOGIN, "
        "DSSENHAAME = :SECRET WHERE CDFILIAL = '0001'");
    update->bind("HOTEL", std::string("Provider=SQLOLEDB;Data Source=hotel-matriz;"
                                      "Initial Catalog=HOTEL;User ID=vendas;Password=Hs9#2026;"));
    update->bind("LOGIN", std::string("matriz-ame"));
    update->bind("SECRET", std::string("ame-7f3c9a1d"));
    update->step();
}

}  // namespace vnd::server::demo
