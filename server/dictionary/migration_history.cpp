/*
 * Holds the schema's history as one static vector of steps, each a description and the actions
 * that move the database one version forward. Most steps create one table from its current
 * dictionary entry. A few follow that with fixed SQL that inserts reference or single rows or
 * creates indexes, and two steps add columns to PRODUTO. A step's position fixes its version:
 * index i is applied as version i + 1, and its description is what SCHEMA_VERSION records.
 * Inserting or reordering entries would shift the versions of steps already applied to existing
 * databases.
 */
#include "server/dictionary/migration_actions.h"
#include "server/dictionary/migrations.h"

namespace vnd::server {

using migration::addColumn;
using migration::createTable;
using migration::statement;

// Append only: a step that has run somewhere is never changed or removed. A new table is one
// createTable step; a new column of an existing table is one addColumn step.
const std::vector<MigrationStep>& migrationSteps() {
    // Built once, on the first call, as a function-local static; the actions capture only names
    // and SQL, so building the list reads neither the dictionary nor the database. Because
    // createTable builds from the dictionary as it is now, a fresh database gets PRODUTO with
    // every current column at the "produtos" step, and the later addColumn steps find each column
    // present and pass over it. Only a database that had PRODUTO before gets those columns added.
    static const std::vector<MigrationStep> steps = {
        {"filiais", {createTable("FILIAL")}},
        {"caixas", {createTable("CAIXA")}},
        {"vendedores", {createTable("VENDEDOR")}},
        {"clientes", {createTable("CLIENTE")}},
        {"clientes por filial", {createTable("CLIENFILIAL")}},
        {"centros de custo dos clientes", {createTable("CCUSCLIE")}},
        {"tipos de consumidor", {createTable("TIPOCONS")}},
        {"operadores", {createTable("OPERADOR")}},
        {"tabelas de preço", {createTable("TABEPREC")}},
        {"séries de notas fiscais", {createTable("SERIENF")}},
        {"grupos de produto", {createTable("GRUPPROD")}},
        {"tipos de retirada", {createTable("TIPORETI")}},
        {"setores", {createTable("SETOR")}},
        {"famílias de saldo", {createTable("FAMILISALD")}},
        {"famílias de saldo por filial", {createTable("FAMILISALDFILI")}},
        {"verbas de consumo", {createTable("VERBACONS")}},
        {"locais de consumo", {createTable("LOCALCONS")}},
        {"tipos de operação", {createTable("TIPOOPERAC")}},
        {"produtos", {createTable("PRODUTO")}},
        {"contas correntes", {createTable("CONTCORR")}},
        {"tipos de baixa de contas a receber", {createTable("TIPOBAIXAREC")}},
        {"tipos de ajuste de contas a receber", {createTable("TIPOAJRECEBER")}},
        {"tipos de custo, em ordem fixa",
         {createTable("TIPOCUSTO"),
          statement("INSERT INTO TIPOCUSTO (CDTIPOCUSTO, NMTIPOCUSTO) VALUES "
                    "('01', 'Custo Médio'), ('02', 'Custo da Última Entrada'), "
                    "('03', 'Custo de Reposição'), ('04', 'Custo Padrão'), "
                    "('05', 'Custo Gerencial')")}},
        {"parâmetros gerais de vendas",
         {createTable("PARAMGERAL"),
          statement("INSERT INTO PARAMGERAL (CDPARGERAL) VALUES ('0001')")}},
        {"parâmetros gerais do sistema",
         {createTable("GERPARAMGERAL"),
          statement("INSERT INTO GERPARAMGERAL (CDPARGERAL) VALUES ('0001')")}},
        {"parâmetros fiscais",
         {createTable("PARAMFISCAL"),
          statement("INSERT INTO PARAMFISCAL (CDPARFISCAL) VALUES ('1')")}},
        {"bancos", {createTable("BANCO")}},
        {"parâmetros de vendas por filial", {createTable("PARAVEND")}},
        {"contrato de adesão por filial", {createTable("CONTRATOFIL")}},
        {"contrato de adesão geral", {createTable("CONTRATOGERAL")}},
        {"histórico de alterações",
         {createTable("HISTALTERACAO"),
          statement("CREATE INDEX IF NOT EXISTS XHISTALTERACAO1 "
                    "ON HISTALTERACAO (NMTABELA, DSCHAVE, DTHRALTERACAO)")}},
        {"lojas com seus parâmetros de venda", {createTable("LOJA")}},
        {"mesas das lojas", {createTable("MESA")}},
        {"grupos de ocorrência", {createTable("GRUPOCOR")}},
        {"almoxarifados", {createTable("ALMOXARIFADO")}},
        {"localizações de estoque", {createTable("LOCALESTOQUE")}},
        {"produto de estoque de cada produto", {addColumn("PRODUTO", "CDPRODESTO")}},
        {"comandas das lojas", {createTable("COMANDAVENDALO")}},
        {"regras fiscais do PDV", {createTable("REGRAFISPDV")}},
        {"parâmetros de venda dos produtos",
         {addColumn("PRODUTO", "IDPRODATIVPR"), addColumn("PRODUTO", "CDREGRAFISPDV"),
          addColumn("PRODUTO", "SGUNIDADE"), addColumn("PRODUTO", "IDPESAPROD"),
          addColumn("PRODUTO", "QTTARAPROD"), addColumn("PRODUTO", "CDBARPRODUTO"),
          addColumn("PRODUTO", "IDREFQRCODECAT"), addColumn("PRODUTO", "NMPRODIMPFIS"),
          addColumn("PRODUTO", "IDCOBTXSERV"), addColumn("PRODUTO", "IDTIPOPROD"),
          addColumn("PRODUTO", "IDCONTROLAREFIL"), addColumn("PRODUTO", "IDTPPRODDEBCONS"),
          addColumn("PRODUTO", "VRMINCONSUMODEB"), addColumn("PRODUTO", "CDPROTECLADO"),
          addColumn("PRODUTO", "IDIMPPRODUTO"), addColumn("PRODUTO", "IDIMPRODUVEZ"),
          addColumn("PRODUTO", "IDSOLLOCIMP"), addColumn("PRODUTO", "DSDADOSFORNVND"),
          addColumn("PRODUTO", "QTDIAVALPRODVND"), addColumn("PRODUTO", "DSINFADIPRODVND"),
          addColumn("PRODUTO", "QTPORCAOVND"), addColumn("PRODUTO", "IDUNPORCAOVND"),
          addColumn("PRODUTO", "QTMEDCASVND"), addColumn("PRODUTO", "IDPADEMEDCASVND"),
          addColumn("PRODUTO", "IDTIPOMEDCASVND"), addColumn("PRODUTO", "IDORIGPRODPR"),
          addColumn("PRODUTO", "IDIMPQRCODECAT"), addColumn("PRODUTO", "IDIMPDTEMBALAGEM"),
          addColumn("PRODUTO", "QTMAXOBSERV"), addColumn("PRODUTO", "DSPRODVENDA"),
          addColumn("PRODUTO", "CDCBENEF"),
          // A bar code or keyboard code names one product; the product's save checks it with
          // its own text first, these indexes keep it so against any other writer.
          statement("CREATE UNIQUE INDEX IF NOT EXISTS XPRODUTOCDBAR ON PRODUTO (CDBARPRODUTO) "
                    "WHERE CDBARPRODUTO IS NOT NULL AND CDBARPRODUTO <> ''"),
          statement("CREATE UNIQUE INDEX IF NOT EXISTS XPRODUTOCDTECLADO ON PRODUTO "
                    "(CDPROTECLADO) WHERE CDPROTECLADO IS NOT NULL AND CDPROTECLADO <> ''")}},
        {"produtos ativos por filial", {createTable("PRODFILIAL")}},
        {"percentual para cálculo do preço do produto por filial", {createTable("PERCACRPROD")}},
        {"código externo do produto por filial", {createTable("PRODEXTERNO")}},
    };
    // The returned vector lives until the program ends. migrateTo limits the requested version to
    // its size, and applyStep indexes it with version - 1. Each INSERT here runs only when its
    // step is first applied, since applyStep returns early for a recorded version. Running it
    // again would fail on the table's primary key.
    return steps;
}

}  // namespace vnd::server
