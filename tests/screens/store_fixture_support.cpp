/*
 * Builds the shared data of the store tests and the helpers that drive the "Loja" screen to a
 * chosen store. The constructor sets the logged-in operator in the host values and then seeds the
 * server, so the screen each test opens later sees operator 000000000001, which is also seeded as
 * a named operator. openStore needs the screen already open; it leaves the requested store as the
 * current row of cdsLOJA, which lojaText and the other helpers then read. goToPageOf lets a test
 * reach any control without knowing which tab holds it.
 */
#include "store_fixture_support.h"

#include <QWidget>

#include "framework/core/host_values.h"
#include "framework/lookup/tab_page.h"

namespace vnd::testing {

// Store 01 of branch 0001 has its options checked and its products, waiter, table and operation
// type filled in, while store 02 and branch 0002's store 01 leave them unchecked or empty, so
// moving between rows flips the dependent controls. Product 0000000199 has no CDPRODESTO and is
// the product kept out of stock. The two tickets of store 01, one in situation A and one in I, are
// the only rows of COMANDAVENDALO.
StoreFixture::StoreFixture() {
    // Operator codes are twelve digits: the logged-in one too.
    fw::HostValues values = defaultHostValues();
    values.operatorCode = QStringLiteral("000000000001");
    // Set in the constructor, before any test opens the screen, so the screen sees this operator
    // as the logged-in one.
    fw::setHostValues(values);
    server.seed(
        "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), "
        "('0002', 'FILIAL CENTRO');"
        "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDPRODESTO) VALUES "
        "('0000000101', '10101', 'COUVER SHOW', '0000000101'), "
        "('0000000102', '10102', 'CONSUMACAO MASC', '0000000102'), "
        "('0000000103', '10103', 'CONSUMACAO FEM', '0000000103'), "
        "('0000000104', '10104', 'TAXA SERVICO', '0000000104'), "
        "('0000000105', '10105', 'TAXA EXCEDENTE', '0000000105'), "
        "('0000000106', '10106', 'TAXA ENTREGA', '0000000106');"
        "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO) VALUES "
        "('0000000199', '10199', 'FORA DO ESTOQUE');"
        "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0007', 'ANA GARCOM');"
        "INSERT INTO GRUPOCOR (CDGRPOCOR, DSGRPOCOR) VALUES ('03', 'OBS COZINHA'), "
        "('04', 'CANCELAMENTOS');"
        "INSERT INTO ALMOXARIFADO (CDFILIAL, CDALMOXARIFE, DSALMOXARIFE) VALUES "
        "('0001', '000001', 'ALMOX MATRIZ'), ('0002', '000002', 'ALMOX CENTRO');"
        "INSERT INTO LOCALESTOQUE (CDFILIAL, CDALMOXARIFE, CDLOCALESTOQ, DSLOCALESTOQ) VALUES "
        "('0001', '000001', '000011', 'PRATELEIRA A'), ('0002', '000002', '000022', 'DEPOSITO');"
        "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) VALUES "
        "('0001', '005', 'BALCAO'), ('0002', '006', 'ATACADO');"
        "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
        "('05', 'VENDA', 'S'), ('06', 'COMPRA', 'E');"
        "INSERT INTO MESA (CDFILIAL, CDLOJA, NRMESA, NMMESA) VALUES "
        "('0001', '01', '0005', 'MESA CINCO'), ('0001', '02', '0006', 'MESA SEIS');"
        "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000009', 'OPERADOR NOVE'), "
        "('000000000001', 'Administrador');"
        "INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA, IDCOUVERART, CDPRODCOUVER, IDCONSUMAMIN, "
        "CDPRODCONSUM, CDPRODCONSUF, IDCOMISVENDA, VRCOMISVENDA, IDTRATTAXASERV, CDPRODTAXASERV, "
        "IDTRATTAXAENTR, IDUTIVENDPAD, CDVENDPADRAO, IDPOSOBSPED, IDIMPCUPTROCA, NRDIASCUPTROCA, "
        "NRMESAPADRAO, CDTIPOOPER) VALUES ('0001', '01', 'LOJA CENTRO', 'S', '0000000101', 'S', "
        "'0000000102', '0000000103', 'S', 10, 'P', '0000000104', 'A', 'S', '0007', 'D', 'S', 7, "
        "'0005', '05');"
        "INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA, IDCOUVERART, IDCONSUMAMIN, IDCOMISVENDA, "
        "IDTRATTAXASERV, IDTRATTAXAENTR, IDUTIVENDPAD, IDPOSOBSPED, IDIMPCUPTROCA) VALUES "
        "('0001', '02', 'LOJA PRAIA', 'N', 'N', 'N', 'A', 'A', 'N', 'A', 'N');"
        "INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA, IDCOUVERART, IDCONSUMAMIN, IDCOMISVENDA, "
        "IDTRATTAXASERV, IDTRATTAXAENTR, IDUTIVENDPAD, IDPOSOBSPED, IDIMPCUPTROCA) VALUES "
        "('0002', '01', 'LOJA NORTE', 'N', 'N', 'N', 'A', 'A', 'N', 'A', 'N');"
        "INSERT INTO COMANDAVENDALO (CDFILIAL, CDLOJA, DSCOMANDAVENDALO, CDOPERADOR, "
        "DTSITCOMANDAVENDALO, DSOBSCOMANDAVENDALO, IDSITCOMANDAVENDALO) VALUES "
        "('0001', '01', '0000000001', '000000000009', '2026-12-01T10:00:00', 'MESA VIP', 'A'), "
        "('0001', '01', '0000000002', '000000000009', '2026-12-01T11:00:00', 'BALCAO', 'I')");
}

// Leaving the filter edit is what loads the branch's stores, so typing alone is not enough. The
// loop moves cdsLOJA row by row and returns with the match current. A code the branch lacks
// records a non-fatal failure and leaves the last row current, or no row on an empty branch, so
// the test goes on with whatever is shown.
void StoreFixture::openStore(const QString& branch, const QString& store) {
    driver->goToTab(QStringLiteral("tshParLojaCon1"));
    driver->type(QStringLiteral("medFilialLoja"), branch);
    driver->leave();
    RecordSet& stores = loja();
    for (int row = 0; row < stores.rowCount(); ++row) {
        stores.moveTo(row);
        if (QString::fromStdString(stores.field("CDLOJA").asString()) == store) return;
    }
    ADD_FAILURE() << "no store " << store.toStdString();
}

// Reads the current row of cdsLOJA, so the value comes from the store that openStore or a later
// moveTo left selected.
std::string StoreFixture::lojaText(const char* field) { return loja().field(field).asString(); }

// For a control outside any tab page the assertion fails and returns from this helper only,
// leaving the current tab shown while the calling test goes on.
void StoreFixture::goToPageOf(const char* control) {
    QWidget* page = fw::tabPageOf(&driver->control(QString::fromLatin1(control)));
    ASSERT_NE(page, nullptr) << control;
    driver->goToTab(page->objectName());
}

}  // namespace vnd::testing
