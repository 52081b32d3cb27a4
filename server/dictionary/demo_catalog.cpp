/*
 * Fills the demo database's code tables with fixed rows: products and product groups, consumption
 * codes, and fiscal, bank and receivable codes. fillCodeTables is the only entry point and runs
 * the three parts in order. Each part calls insertRows with a table name, a column list and rows
 * given in that column order. The branch-family rows are built from branches(), so this part uses
 * the same branch codes that fillCompany writes.
 */
#include "server/dictionary/demo_parts.h"
#include "server/dictionary/demo_rows.h"

namespace vnd::server::demo {

namespace {

void fillProducts(db::Connection& connection) {
    // The groups form a separate list, and no product row here names a group.
    insertRows(connection, "GRUPPROD", {"CDGRUPPROD", "NMGRUPPROD"},
               {{"0000000001", "BEBIDAS"},
                {"0000000002", "LANCHES"},
                {"0000000003", "PRATOS EXECUTIVOS"},
                {"0000000004", "SOBREMESAS"},
                {"0000000005", "CAFETERIA"},
                {"0000000006", "SALGADOS"}});
    // A three-level tree: department, section, product. The two fee products are invoiced to
    // franchisees, so they carry a receivable type.
    const std::vector<std::string> columns = {"CDPRODUTO", "CDARVPROD", "NMPRODUTO", "CDNVPRODUTO",
                                              "CDTPCTRECEB"};
    // CDARVPROD spells each product's path in the tree, with every level adding digits to its
    // parent's code. For example, 10102 sits under 101, which sits under 1. CDNVPRODUTO gives the
    // level as 01, 02 or 03. Every product except 0000000015 and 0000000016 gets a default Value{}
    // for CDTPCTRECEB.
    insertRows(connection, "PRODUTO", columns,
               {{"0000000001", "1", "ALIMENTOS E BEBIDAS", "01", Value{}},
                {"0000000002", "101", "BEBIDAS", "02", Value{}},
                {"0000000003", "10101", "ÁGUA MINERAL 500ML", "03", Value{}},
                {"0000000004", "10102", "REFRIGERANTE LATA 350ML", "03", Value{}},
                {"0000000005", "10103", "SUCO DE LARANJA 300ML", "03", Value{}},
                {"0000000006", "10104", "CAFÉ EXPRESSO", "03", Value{}},
                {"0000000007", "102", "REFEIÇÕES", "02", Value{}},
                {"0000000008", "10201", "PRATO EXECUTIVO FRANGO", "03", Value{}},
                {"0000000009", "10202", "PRATO EXECUTIVO CARNE", "03", Value{}},
                {"0000000010", "10203", "REFEIÇÃO VEGETARIANA", "03", Value{}},
                {"0000000011", "10204", "PÃO DE QUEIJO 100G", "03", Value{}},
                {"0000000012", "10205", "COXINHA DE FRANGO", "03", Value{}},
                {"0000000013", "9", "SERVIÇOS", "01", Value{}},
                {"0000000014", "901", "TAXAS DE FRANQUIA", "02", Value{}},
                {"0000000015", "90101", "TAXA DE ROYALTIES", "03", "000101"},
                {"0000000016", "90102", "FUNDO DE MARKETING", "03", "000102"},
                {"0000000017", "90103", "TAXA DE TREINAMENTO", "03", Value{}}});
}

void fillConsumptionCodes(db::Connection& connection) {
    // TIPORETI, SETOR and FAMILISALD are plain lists of a code and a name.
    insertRows(connection, "TIPORETI", {"CDTIPORETI", "NMTIPORETI"},
               {{"01", "VENDA"},
                {"02", "CONSUMO INTERNO"},
                {"03", "PERDA"},
                {"04", "TRANSFERÊNCIA ENTRE FILIAIS"}});
    insertRows(connection, "SETOR", {"CDSETOR", "NMSETOR"},
               {{"0001", "COZINHA"},
                {"0002", "BAR"},
                {"0003", "ESTOQUE"},
                {"0004", "PADARIA"},
                {"0005", "ADMINISTRATIVO"}});
    insertRows(
        connection, "FAMILISALD", {"CDFAMILISALD", "NMFAMILISALD"},
        {{"001", "REFEIÇÃO"}, {"002", "BEBIDAS"}, {"003", "LANCHES"}, {"004", "CONVENIÊNCIA"}});
    // Each branch gets families 001 to 003, and only branch 0004 also gets 004. With five branches
    // the table holds 5 × 3 + 1 = 16 rows.
    std::vector<Row> families;
    for (const Branch& b : branches()) {
        for (const char* family : {"001", "002", "003"}) families.push_back({b.code, family});
    }
    // The 004 row is added after the loop, so it follows every branch's three rows.
    families.push_back({"0004", "004"});
    // The CDFILIAL values are the codes from branches(), the same ones fillCompany writes to
    // FILIAL.
    insertRows(connection, "FAMILISALDFILI", {"CDFILIAL", "CDFAMILISALD"}, families);
    insertRows(connection, "VERBACONS", {"CDVERBA", "NMVERBA"},
               {{"001", "VALE REFEIÇÃO"}, {"002", "VALE ALIMENTAÇÃO"}, {"003", "CAFÉ DA MANHÃ"}});
    insertRows(connection, "LOCALCONS", {"CDLOCAL", "NMLOCAL"},
               {{"001", "REFEITÓRIO"}, {"002", "CAFETERIA"}, {"003", "LANCHONETE"}});
}

void fillFiscalAndReceivableCodes(db::Connection& connection) {
    // IDENTRSAIDOP marks each operation with E or S. Only the return (02) and the purchase (03)
    // carry E.
    insertRows(connection, "TIPOOPERAC", {"CDTIPOOPER", "NMTIPOOPER", "IDENTRSAIDOP"},
               {{"01", "VENDA DE MERCADORIA", "S"},
                {"02", "DEVOLUÇÃO DE VENDA", "E"},
                {"03", "COMPRA PARA REVENDA", "E"},
                {"04", "PRESTAÇÃO DE SERVIÇO", "S"},
                {"05", "COBRANÇA DE TAXAS DE FRANQUIA", "S"},
                {"06", "TRANSFERÊNCIA ENTRE FILIAIS", "S"}});
    // Accounts are named by a short three-digit code plus a free description.
    insertRows(connection, "CONTCORR", {"CDREDUCONT", "DSCONTCORR"},
               {{"001", "BB 1234-5 CC 10203-4"},
                {"002", "ITAÚ 0745 CC 55120-1"},
                {"003", "BRADESCO CC 99887-0"},
                {"004", "CAIXA INTERNO"}});
    insertRows(connection, "TIPOBAIXAREC", {"CDTPBAIXAREC", "NMTPBAIXAREC"},
               {{"01", "BAIXA POR RECEBIMENTO"},
                {"02", "BAIXA POR CONCILIAÇÃO BANCÁRIA"},
                {"03", "BAIXA POR ACORDO"}});
    // IDAJUCTREC gives A or D for each adjustment. IDTPAJRECEBER is N on every row except 0006.
    insertRows(connection, "TIPOAJRECEBER",
               {"CDAJUCTREC", "DSAJUCTREC", "IDAJUCTREC", "IDTPAJRECEBER"},
               {{"0001", "ACRÉSCIMO DIFERENÇA SANGRIA", "A", "N"},
                {"0002", "REDUÇÃO DIFERENÇA SANGRIA", "D", "N"},
                {"0003", "TAXA DE SERVIÇO", "A", "N"},
                {"0004", "DIFERENÇA TAXA ADMINISTRATIVA", "A", "N"},
                {"0005", "TAXA ADMINISTRATIVA DE CARTÃO", "D", "N"},
                {"0006", "JUROS DE MORA", "A", "S"}});
    // Real codes of the Brazilian payment system.
    insertRows(connection, "BANCO",
               {"CDBANCO", "NMBANCO", "DSINSCEMPVND", "DSKEYCRIPVND", "DSURLRETVND"},
               {{"001", "BANCO DO BRASIL S.A.", "3456781", Value{},
                 "https://loja.exemplo.com.br/retorno/bb"},
                {"033", "BANCO SANTANDER (BRASIL) S.A.", Value{}, Value{}, Value{}},
                {"077", "BANCO INTER S.A.", Value{}, Value{}, Value{}},
                {"104", "CAIXA ECONÔMICA FEDERAL", Value{}, Value{}, Value{}},
                {"237", "BANCO BRADESCO S.A.", "98765", "b7e1c2d9a4f05e36",
                 "https://loja.exemplo.com.br/retorno/bradesco"},
                {"260", "NU PAGAMENTOS S.A.", Value{}, Value{}, Value{}},
                {"341", "ITAÚ UNIBANCO S.A.", "ITAU0745", "4f2a9c0e7d1b3856",
                 "https://loja.exemplo.com.br/retorno/itau"},
                {"422", "BANCO SAFRA S.A.", Value{}, Value{}, Value{}},
                {"748", "BANCO COOPERATIVO SICREDI S.A.", Value{}, Value{}, Value{}},
                {"756", "BANCO SICOOB S.A.", Value{}, Value{}, Value{}}});
}

}  // namespace

// Each part inserts into its own tables, and no two parts write the same table.
void fillCodeTables(db::Connection& connection) {
    fillProducts(connection);
    fillConsumptionCodes(connection);
    fillFiscalAndReceivableCodes(connection);
}

}  // namespace vnd::server::demo
