/*
 * Fills the store side of the demo: fee products, observation groups, stockrooms and stock
 * locations per branch, stores with their tables, and the head office's order tickets. Each store
 * row starts from storeRow's defaults, and diningRoom, bar or counter lay their settings over it
 * through setValues. fillStoresOf chooses which kinds a branch gets by its code. fillStores
 * inserts the products, groups and stockrooms that store rows name before the stores themselves.
 */
#include <string>

#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"

namespace vnd::server::demo {

namespace {

// Pads with zeros on the left: padded(7, 4) gives "0007". It expects a non-negative number with at
// most `width` digits; callers pass numbers up to 50 with widths 4, 10 and 12.
std::string padded(int number, int width) {
    std::string text = std::to_string(number);
    return std::string(std::size_t(width) - text.size(), '0') + text;
}

// The fees a store charges as products, under their own section of the tree, and the stock
// code of every product that is kept in stock (the goods and these fees).
void fillStockProducts(db::Connection& connection) {
    // The "903" row is a level "02" section, so its stock code is null. Each level "03" fee is
    // stocked under its own code.
    insertRows(connection, "PRODUTO",
               {"CDPRODUTO", "CDARVPROD", "NMPRODUTO", "CDNVPRODUTO", "CDPRODESTO"},
               {{"0000000018", "903", "TAXAS DA LOJA", "02", Value{}},
                {"0000000019", "90301", "COUVER ARTÍSTICO", "03", "0000000019"},
                {"0000000020", "90302", "CONSUMAÇÃO MÍNIMA MASCULINA", "03", "0000000020"},
                {"0000000021", "90303", "CONSUMAÇÃO MÍNIMA FEMININA", "03", "0000000021"},
                {"0000000022", "90304", "TAXA DE SERVIÇO 10%", "03", "0000000022"},
                {"0000000023", "90305", "TAXA DE SERVIÇO EXCEDENTE", "03", "0000000023"},
                {"0000000024", "90306", "TAXA DE ENTREGA", "03", "0000000024"}});
    // Touches only rows already in PRODUTO: level "03" products whose tree code starts with "1".
    // The fees under "903" were given their stock code above.
    connection.execute(
        "UPDATE PRODUTO SET CDPRODESTO = CDPRODUTO WHERE CDNVPRODUTO = '03' "
        "AND CDARVPROD LIKE '1%'");
}

void fillStoreCodes(db::Connection& connection) {
    // Groups "01" to "05" are the ones diningRoom names for order, cancellation, coupon, discount
    // and kitchen observations.
    insertRows(connection, "GRUPOCOR", {"CDGRPOCOR", "DSGRPOCOR"},
               {{"01", "OBSERVAÇÕES DO PEDIDO"},
                {"02", "CANCELAMENTO DE PRODUTO"},
                {"03", "CANCELAMENTO DE CUPOM"},
                {"04", "DESCONTO NA VENDA"},
                {"05", "MENSAGENS PARA A COZINHA"},
                {"06", "PONTO DA CARNE"}});
    std::vector<Row> rooms;
    std::vector<Row> locations;
    // Location codes restart under each stockroom: "000001" exists in both, so a location is told
    // apart by its stockroom as well.
    for (const Branch& b : branches()) {
        rooms.push_back({b.code, "000001", "ALMOXARIFADO CENTRAL"});
        rooms.push_back({b.code, "000002", "ALMOXARIFADO DO BAR"});
        locations.push_back({b.code, "000001", "000001", "CÂMARA FRIA"});
        locations.push_back({b.code, "000001", "000002", "PRATELEIRA SECOS"});
        locations.push_back({b.code, "000002", "000001", "GELADEIRA DO BAR"});
    }
    insertRows(connection, "ALMOXARIFADO", {"CDFILIAL", "CDALMOXARIFE", "DSALMOXARIFE"}, rooms);
    insertRows(connection, "LOCALESTOQUE",
               {"CDFILIAL", "CDALMOXARIFE", "CDLOCALESTOQ", "DSLOCALESTOQ"}, locations);
}

// What every store row of the demo holds unless its kind says otherwise: the normal form the
// store's rules keep (no service charge, empty products of unchecked fees, no message).
NamedValues storeRow(const std::string& branch, const std::string& store, const char* name) {
    // fillStoresOf reads the store code as the second pair, store[1], so CDLOJA has to stay
    // second. setValues only replaces values in place or appends, which keeps it there.
    return {{"CDFILIAL", branch},
            {"CDLOJA", store},
            {"NMLOJA", std::string(name)},
            {"IDCOMISVENDA", "N"},
            {"IDTRATTAXASERV", "A"},
            {"IDTRATTAXAENTR", "A"},
            {"IDEXIBEMENSOP", "N"},
            {"VRMAXDESCONTO", 10.0},
            {"NRDIASCUPTROCA", number(30)},
            {"IDIMPCUPTROCA", "S"},
            {"NRMINSEMCONS", number(20)},
            {"IDSINCQUANTDIA", number(3)},
            {"IDTIPCOBRA", "M"},
            {"IDUTLSENHAOPER", "N"},
            {"IDPOSOBSPED", "A"},
            {"IDREUTILIZACMD", "P"},
            {"CDTABEPREC", "001"},
            {"CDTIPOOPER", "01"},
            {"CDALMOXARIFE", "000001"},
            {"CDLOCALESTOQ", "000001"},
            {"IPSERVPRI", "192.168.0.10"}};
}

// A dining room: cover charge and minimum consumption, service charge with its product,
// default waiter, observation groups, tables and a default table.
NamedValues diningRoom(const std::string& branch, const std::string& store, const char* name) {
    NamedValues row = storeRow(branch, store, name);
    // The product codes are the fee products of fillStockProducts ("0000000019" to "0000000023").
    // The group codes are those of fillStoreCodes.
    setValues(row, {{"IDCOUVERART", "S"},
                    {"CDPRODCOUVER", "0000000019"},
                    {"IDCONSUMAMIN", "S"},
                    {"CDPRODCONSUM", "0000000020"},
                    {"CDPRODCONSUF", "0000000021"},
                    {"IDCOMISVENDA", "S"},
                    {"VRCOMISVENDA", 10.0},
                    {"VRCOMISVENDA2", 0.0},
                    {"VRCOMISVENDA3", 0.0},
                    {"IDTRATTAXASERV", "P"},
                    {"CDPRODTAXASERV", "0000000022"},
                    {"CDPRODTXEXCEDE", "0000000023"},
                    {"DSTEXTOTXSERV", "TAXA DE SERVIÇO (OPCIONAL)"},
                    {"IDUTIVENDPAD", "S"},
                    {"CDVENDPADRAO", "0001"},
                    {"IDSOLOBSPED", "S"},
                    {"CDGRPOCORPED", "01"},
                    {"IDSOLOBSCAN", "S"},
                    {"CDGRPOCORCAN", "02"},
                    {"IDSOLOBSCANCUP", "S"},
                    {"CDGRPOCORCANCUP", "03"},
                    {"IDSOLOBSDESC", "S"},
                    {"CDGRPOCORDESC", "04"},
                    {"CDGROBENVMENSP", "05"},
                    {"IDOBRIGAOBSCAN", "S"},
                    {"IDPOSOBSPED", "D"},
                    {"IDLUGARMESA", "S"},
                    {"IDUTLCORTEPED", "S"},
                    {"IDEXIBEMENSOP", "S"},
                    {"DSMENSOPERLOJA", "OFEREÇA A SOBREMESA DO DIA"},
                    {"IDUTLSENHAOPER", "S"},
                    {"IDINFMESACOM", "S"},
                    {"IDINFVENDCOM", "S"},
                    {"IDCOMANDAAUT", "S"},
                    {"NRMESAPADRAO", "0001"},
                    {"IDBLOQCOMPARC", "S"},
                    {"IDREUTILIZACMD", "N"},
                    {"IDIMPRCUPTEFRED", "S"},
                    {"IDIMPNSUCUP", "S"}});
    return row;
}

// A bar: service charge per waiter added to the coupon, combined products at the dearer price,
// delivery with its fee product and the Loggi integration.
NamedValues bar(const std::string& branch, const std::string& store, const char* name) {
    NamedValues row = storeRow(branch, store, name);
    // Stockroom "000002" replaces "000001" while the location stays "000001", which points the bar
    // at the bar refrigerator location inserted for each branch. The delivery fee names product
    // "0000000024".
    setValues(row, {{"IDCOMISVENDA", "G"},
                    {"VRCOMISVENDA", 10.0},
                    {"VRCOMISVENDA2", 8.0},
                    {"VRCOMISVENDA3", 12.0},
                    {"IDTRATTAXASERV", "A"},
                    {"IDTRATTAXAENTR", "P"},
                    {"CDPRODTAXAENTR", "0000000024"},
                    {"IDTIPCOBRA", "C"},
                    {"IDUTLSENHAOPER", "C"},
                    {"IDUTILLOGGI", "S"},
                    {"CDURLWSLOGGI", "https://loggi.exemplo.com.br/service.php"},
                    {"DSEMAILLOGGI", "bar" + branch + "@exemplo.com.br"},
                    {"CDAPIKEYLOGGI", "demo-loggi-" + branch},
                    {"IDALTORIGPEDDLV", "S"},
                    {"IDREUTILIZACMD", "D"},
                    {"CDALMOXARIFE", "000002"},
                    {"CDTABEPREC", "002"},
                    {"IDHABFORMTEF", "S"}});
    return row;
}

// A counter: no service charge, delivery fee added to the coupon, the CRM bonus and route
// planning integrations, suggestive-sale message off.
NamedValues counter(const std::string& branch, const std::string& store, const char* name) {
    NamedValues row = storeRow(branch, store, name);
    // The CRM code joins branch and store: branch "0001" with store "03" gives "LOJA000103". The
    // discount limit 5.0 replaces the default 10.0.
    setValues(row, {{"IDCRMBONUS", "S"},
                    {"CDURLCRMBONUS", "https://crm.exemplo.com.br/api"},
                    {"CDAUTHCRMBONUS", "Bearer demo-" + branch},
                    {"CDCODECRMBONUS", "LOJA" + branch + store},
                    {"IDUTILINTROT", "S"},
                    {"CDURLROT", "https://rotas.exemplo.com.br"},
                    {"IDEXIBTICCUP", "S"},
                    {"IDDESBLOPRODAUT", "S"},
                    {"IDIMPRVIACONSTEF", "S"},
                    {"VRMAXDESCONTO", 5.0}});
    return row;
}

void fillStoresOf(db::Connection& connection, const Branch& branch) {
    std::vector<NamedValues> stores;
    // Branch "0001" gets four stores and "0004" two; any other branch gets a dining room, a kiosk
    // and a bar.
    if (branch.code == "0001") {
        stores = {diningRoom(branch.code, "01", "RESTAURANTE SALÃO"),
                  bar(branch.code, "02", "BAR E PETISCARIA"),
                  counter(branch.code, "03", "BALCÃO DELIVERY"),
                  counter(branch.code, "04", "CAFETERIA")};
    } else if (branch.code == "0004") {
        stores = {counter(branch.code, "01", "REFEITÓRIO"), bar(branch.code, "02", "LANCHONETE")};
    } else {
        stores = {diningRoom(branch.code, "01", "SALÃO"), counter(branch.code, "02", "QUIOSQUE"),
                  bar(branch.code, "03", "BAR")};
    }
    std::vector<Row> tables;
    for (const NamedValues& store : stores) {
        insertRow(connection, "LOJA", store);
        // std::get throws std::bad_variant_access if CDLOJA does not hold a string. storeRow
        // always stores it as std::string.
        const std::string code = std::get<std::string>(store[1].second);
        // Only the head office's store "01" gets 30 tables ("0001" to "0030"); every other store
        // gets 10.
        const int count = branch.code == "0001" && code == "01" ? 30 : 10;
        for (int table = 1; table <= count; ++table) {
            tables.push_back(
                {branch.code, code, padded(table, 4), "MESA " + std::to_string(table)});
        }
    }
    // The tables of all of the branch's stores go in one insert, after their stores.
    insertRows(connection, "MESA", {"CDFILIAL", "CDLOJA", "NRMESA", "NMMESA"}, tables);
}

// The order tickets of the head office's dining room: every tenth one inactive.
void fillTickets(db::Connection& connection) {
    std::vector<Row> tickets;
    for (int ticket = 1; ticket <= 50; ++ticket) {
        // Tickets 10, 20, 30, 40 and 50 are the inactive ones.
        const bool inactive = ticket % 10 == 0;
        // Ticket numbers are padded to 10 digits and operators cycle 1 to 10, padded to 12. The
        // day digit ticket % 9 + 1 runs 1 to 9, so the fixed "0" prefix always gives two digits:
        // ticket 9 gives day 1, ticket 10 gives day 2.
        tickets.push_back({"0001", "01", padded(ticket, 10), padded((ticket - 1) % 10 + 1, 12),
                           "2026-12-0" + std::to_string(ticket % 9 + 1) + "T18:00:00",
                           inactive ? "COMANDA EXTRAVIADA" : "COMANDA DO SALÃO",
                           inactive ? "I" : "A"});
    }
    insertRows(connection, "COMANDAVENDALO",
               {"CDFILIAL", "CDLOJA", "DSCOMANDAVENDALO", "CDOPERADOR", "DTSITCOMANDAVENDALO",
                "DSOBSCOMANDAVENDALO", "IDSITCOMANDAVENDALO"},
               tickets);
}

}  // namespace

void fillStores(db::Connection& connection) {
    // Products and codes first, since store rows name them; tickets last, after store "01" of
    // "0001" exists.
    fillStockProducts(connection);
    fillStoreCodes(connection);
    for (const Branch& branch : branches()) fillStoresOf(connection, branch);
    fillTickets(connection);
}

}  // namespace vnd::server::demo
