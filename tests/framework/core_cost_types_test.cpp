/*
 * Seeds cost types out of code order on a local test server and checks that ListaTipoCusto returns
 * their names sorted by code. Once the server stops, the call must propagate ConnectionError.
 */
#include <gtest/gtest.h>

#include "framework/core/cost_types.h"
#include "gateway/remote_connection.h"
#include "gateway/remote_errors.h"
#include "tests/support/test_server.h"

using namespace vnd::fw;

TEST(CoreCostTypes, ListsTheCostTypesInCodeOrder) {
    vnd::testing::TestServer server;
    server.seed(
        "DELETE FROM TIPOCUSTO;"
        "INSERT INTO TIPOCUSTO (CDTIPOCUSTO, NMTIPOCUSTO) VALUES "
        "('02', 'Custo da Última Entrada'), ('01', 'Custo Médio'), "
        "('03', 'Custo de Reposição')");
    vnd::RemoteConnection netCustProd("Cus.rdmCustProd", "127.0.0.1", server.port(),
                                      server.token());
    netCustProd.connect();
    EXPECT_EQ(ListaTipoCusto(netCustProd),
              QStringList({"Custo Médio", "Custo da Última Entrada", "Custo de Reposição"}));

    server.stop();
    EXPECT_THROW(ListaTipoCusto(netCustProd), vnd::ConnectionError);
}
