// The stores of a branch over the real server: getLOJA joins the names, tree codes and the
// operation's entry/exit flag; setLOJA only updates, stores what the change log says whatever
// its two flags, checks every code against the lookup's table and runs the store's rules, and
// a refused call stores nothing.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

using FieldValues = std::vector<std::pair<std::string, Value>>;

// An empty Value, used as the null a change sets a field to.
const Value kNull{};

class StoreLojaTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // Seeds every table a LOJA code is looked up in: products 1 to 5 have a stock product and tree
    // codes 90301 to 90305, product 9 has no CDPRODESTO, stock rooms and price tables belong to
    // one branch each, tables to one store, and operation 02 is marked 'E'. Branch 0001's stores
    // go in as 02 then 01, so the listing test sees getLOJA's own ordering, and each store gets
    // VRMAXDESCONTO 0 since an emptied discount is refused.
    StoreLojaTest() : server_(GetParam()) {
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro'), ('0002', 'Norte');"
            "INSERT INTO PRODUTO (CDPRODUTO, CDARVPROD, NMPRODUTO, CDPRODESTO) VALUES "
            "('0000000001', '90301', 'Couver', '0000000001'),"
            "('0000000002', '90302', 'Consumação M', '0000000002'),"
            "('0000000003', '90303', 'Consumação F', '0000000003'),"
            "('0000000004', '90304', 'Taxa', '0000000004'),"
            "('0000000005', '90305', 'Taxa excedente', '0000000005'),"
            "('0000000009', '9', 'Serviços', NULL);"
            "INSERT INTO VENDEDOR (CDVENDEDOR, NMRAZSOCVEN) VALUES ('0007', 'Joana');"
            "INSERT INTO GRUPOCOR (CDGRPOCOR, DSGRPOCOR) VALUES ('03', 'Cancelamentos');"
            "INSERT INTO ALMOXARIFADO (CDFILIAL, CDALMOXARIFE, DSALMOXARIFE) VALUES "
            "('0001', '000001', 'Central'), ('0002', '000002', 'Do Norte');"
            "INSERT INTO LOCALESTOQUE (CDFILIAL, CDALMOXARIFE, CDLOCALESTOQ, DSLOCALESTOQ) "
            "VALUES ('0001', '000001', '000001', 'Câmara fria');"
            "INSERT INTO TABEPREC (CDFILIAL, CDTABEPREC, NMTABEPREC) VALUES "
            "('0001', '005', 'Balcão'), ('0002', '006', 'Norte');"
            "INSERT INTO TIPOOPERAC (CDTIPOOPER, NMTIPOOPER, IDENTRSAIDOP) VALUES "
            "('01', 'Venda', 'S'), ('02', 'Devolução', 'E');"
            "INSERT INTO MESA (CDFILIAL, CDLOJA, NRMESA, NMMESA) VALUES "
            "('0001', '01', '0005', 'Varanda'), ('0001', '02', '0006', 'Bar');"
            "INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA, VRMAXDESCONTO) VALUES "
            "('0001', '02', 'Bar', 0), ('0001', '01', 'Salão', 0), ('0002', '01', 'Norte', 0)");
    }

    DataPacket stores(std::string_view branch) {
        // Posts the branch code as getLOJA's only argument and reads the packet from the answer's
        // result.
        return resultPacket(*server_.expectOk("getLOJA", argsBody({jsonString(branch)})));
    }

    // The store of branch 0001 as getLOJA gives it, alone in its packet.
    DataPacket store(std::string_view code) {
        // The store is taken from branch 0001's listing so each test edits the row exactly as the
        // server gives it, joined fields included.
        DataPacket all = stores("0001");
        for (std::size_t row = 0; row < all.rows.size(); ++row) {
            if (fieldText(all, row, "CDLOJA") == code)
                return DataPacket{all.fields, {all.rows[row]}};
        }
        // A missing code records a non-fatal failure and returns the whole listing instead of
        // stopping the test.
        ADD_FAILURE() << "no store " << code;
        return all;
    }

    // Takes the packet by value and sets the fields in order, so a later pair for the same field
    // wins and the caller's packet is left as it was.
    static DataPacket with(DataPacket packet, const FieldValues& values) {
        for (const auto& [field, value] : values) setField(packet, field, value);
        return packet;
    }

    static std::string setLojaBody(const ChangeLog& log, bool noMinutes, bool noExcess) {
        // setLOJA takes three arguments in this order: the change log as JSON, then the two flags
        // as JSON booleans.
        return argsBody({toJson(log), noMinutes ? "true" : "false", noExcess ? "true" : "false"});
    }

    static ChangeLog updates(const std::vector<std::pair<DataPacket, DataPacket>>& rows) {
        // The log's fields come from the first pair's before packet, and each pair adds the first
        // row of before and after, so every packet must hold a row (at() throws otherwise) and
        // share those fields.
        ChangeLog log{rows.at(0).first.fields, {}};
        for (const auto& [before, after] : rows) {
            log.changes.push_back({ChangeOp::Update, before.rows.at(0), after.rows.at(0)});
        }
        return log;
    }

    // Saves store 01 changed by `values`; the refusal text, empty when stored.
    std::string saveStore01(const FieldValues& values) {
        // Store 01 is reloaded before every save, so consecutive saves in one test each start from
        // what was last stored and their before rows match it.
        const DataPacket before = store("01");
        // Uses call rather than expectOk so a refusal comes back as text instead of failing here;
        // both flags are sent false.
        const HttpAnswer answer = server_.call(
            "setLOJA", setLojaBody(updates({{before, with(before, values)}}), false, false));
        return JsonAnswer(answer.body).error();
    }

    LiveServer server_;
};

TEST_P(StoreLojaTest, StoresOfTheBranchComeInCodeOrderWithTheirNamesJoined) {
    // Branch 0001's stores were inserted as 02 then 01, so 01 coming first shows the listing is
    // sorted by code; branch 0003 has no stores and gives an empty packet, not an error.
    const DataPacket centre = stores("0001");
    ASSERT_EQ(centre.rows.size(), 2u);
    EXPECT_EQ(fieldText(centre, 0, "CDLOJA"), "01");
    EXPECT_EQ(fieldText(centre, 1, "CDLOJA"), "02");
    EXPECT_EQ(stores("0002").rows.size(), 1u);
    EXPECT_TRUE(stores("0003").rows.empty());

    // Points every code field of store 01 at a seeded row, with the service charged as product so
    // CDPRODTAXASERV is required, and sends a typed NMPRODCOUVER; the save must succeed.
    EXPECT_EQ(saveStore01({{"IDCOUVERART", "S"},
                           {"CDPRODCOUVER", "0000000001"},
                           {"IDCONSUMAMIN", "S"},
                           {"CDPRODCONSUM", "0000000002"},
                           {"CDPRODCONSUF", "0000000003"},
                           {"IDCOMISVENDA", "S"},
                           {"VRCOMISVENDA", 10.0},
                           {"VRCOMISVENDA2", 0.0},
                           {"VRCOMISVENDA3", 0.0},
                           {"IDTRATTAXASERV", "P"},
                           {"CDPRODTAXASERV", "0000000004"},
                           {"CDPRODTXEXCEDE", "0000000005"},
                           {"IDUTIVENDPAD", "S"},
                           {"CDVENDPADRAO", "0007"},
                           {"IDSOLOBSCAN", "S"},
                           {"CDGRPOCORCAN", "03"},
                           {"CDALMOXARIFE", "000001"},
                           {"CDLOCALESTOQ", "000001"},
                           {"CDTABEPREC", "005"},
                           {"CDTIPOOPER", "01"},
                           {"NRMESAPADRAO", "0005"},
                           {"NMPRODCOUVER", "nome digitado no cliente"}}),
              "");
    const DataPacket saved = store("01");
    // The reload must show the names, tree codes and entry/exit flag joined from the seeded rows;
    // NMPRODCOUVER reads the product's name Couver, not the text the client sent in that field.
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"NMLOJA", "Salão"},
        {"CDARVCOUVER", "90301"},
        {"NMPRODCOUVER", "Couver"},
        {"CDARVCONSUM", "90302"},
        {"NMPRODCONSUM", "Consumação M"},
        {"CDARVCONSUF", "90303"},
        {"NMPRODCONSUF", "Consumação F"},
        {"CDARVTAXA", "90304"},
        {"NMPRODTAXA", "Taxa"},
        {"CDARVTAXAEXCEDE", "90305"},
        {"NMPRODTXEXCEDE", "Taxa excedente"},
        {"NMRAZSOCVEN", "Joana"},
        {"NMOBSARVCAN", "Cancelamentos"},
        {"DSALMOXARIFE", "Central"},
        {"DSLOCALESTOQ", "Câmara fria"},
        {"NMTABEPREC", "Balcão"},
        {"NMTIPOOPER", "Venda"},
        {"IDENTRSAIDOP", "S"},
        {"NMMESA", "Varanda"},
    };
    // The field name is streamed with a failed check so each mismatch names the joined column.
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(fieldText(saved, 0, field), value) << field;
    }
}

TEST_P(StoreLojaTest, StoresAreNeitherInsertedNorDeleted) {
    // An insert of a new store 03 built from store 01's row, and a delete of store 02; setLOJA
    // must refuse each.
    DataPacket added = with(store("01"), {{"CDLOJA", "03"}, {"NMLOJA", "Nova"}});
    const ChangeLog inserts{added.fields, {{ChangeOp::Insert, {}, added.rows.at(0)}}};
    const DataPacket existing = store("02");
    const ChangeLog deletes{existing.fields, {{ChangeOp::Delete, existing.rows.at(0), {}}}};
    // Each log goes in its own call so one refusal cannot hide the other, and branch 0001 must
    // still count its two stores afterwards.
    for (const ChangeLog& log : {inserts, deletes}) {
        const HttpAnswer answer = server_.call("setLOJA", setLojaBody(log, false, false));
        EXPECT_FALSE(JsonAnswer(answer.body).error().empty()) << answer.body;
    }
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM LOJA WHERE CDFILIAL = '0001'"), "2");
}

// The flags describe only the row posted last; each row stores what its change says.
TEST_P(StoreLojaTest, TheEmptinessFlagsNeverDecideWhatIsStored) {
    // Runs before the stores are read so store 02's before row holds 20 minutes and the excess
    // product, which the log below empties.
    server_.execute(
        "UPDATE LOJA SET NRMINSEMCONS = 20, CDPRODTXEXCEDE = '0000000005' WHERE CDLOJA = '02'");
    const DataPacket filledBefore = store("01");
    const DataPacket emptiedBefore = store("02");
    // One call holds a row that fills NRMINSEMCONS and CDPRODTXEXCEDE (store 01: 15 and product 5)
    // and a row that empties them (store 02), the fields the two flags are about.
    const ChangeLog log =
        updates({{filledBefore, with(filledBefore, {{"NRMINSEMCONS", std::int64_t{15}},
                                                    {"CDPRODTXEXCEDE", "0000000005"}})},
                 {emptiedBefore,
                  with(emptiedBefore, {{"NRMINSEMCONS", kNull}, {"CDPRODTXEXCEDE", kNull}})}});
    // The same log is posted once with both flags true and once with both false; each pass first
    // puts the stored rows back to the values the log's before rows hold, so the updates meet no
    // conflict.
    for (const bool flags : {true, false}) {
        SCOPED_TRACE(flags);
        server_.execute(
            "UPDATE LOJA SET NRMINSEMCONS = NULL, CDPRODTXEXCEDE = NULL WHERE CDLOJA = '01';"
            "UPDATE LOJA SET NRMINSEMCONS = 20, CDPRODTXEXCEDE = '0000000005' WHERE CDLOJA = '02'");
        server_.expectOk("setLOJA", setLojaBody(log, flags, flags));
        const DataPacket filled = store("01");
        EXPECT_EQ(fieldText(filled, 0, "NRMINSEMCONS"), "15");
        EXPECT_EQ(fieldText(filled, 0, "CDPRODTXEXCEDE"), "0000000005");
        const DataPacket emptied = store("02");
        // An emptied field reads back through fieldText as empty text.
        EXPECT_EQ(fieldText(emptied, 0, "NRMINSEMCONS"), "");
        EXPECT_EQ(fieldText(emptied, 0, "CDPRODTXEXCEDE"), "");
    }
}

// One wrong save: a label for the trace, the fields changed on store 01 and the text the refusal
// must contain.
struct Refusal {
    const char* what;
    FieldValues values;
    std::string message;  // the text of the refusal contains it
};

// The service charged ('S') with percentages 10, 0 and 0 and handled as product ('P'); with these
// the service product becomes required, so cases that test something else add CDPRODTAXASERV.
const FieldValues kServiceAsProduct = {{"IDCOMISVENDA", "S"},
                                       {"VRCOMISVENDA", 10.0},
                                       {"VRCOMISVENDA2", 0.0},
                                       {"VRCOMISVENDA3", 0.0},
                                       {"IDTRATTAXASERV", "P"}};

// Returns the first list with the second appended; a field named in both is set twice, and with()
// keeps the later value.
FieldValues plus(FieldValues values, const FieldValues& more) {
    values.insert(values.end(), more.begin(), more.end());
    return values;
}

TEST_P(StoreLojaTest, EachWrongValueIsRefusedWithItsTextAndNothingIsStored) {
    // Lookups are checked against the right scope: product 9 exists but has no stock product and
    // gets the same text as an unknown one, stock room 000002 and price table 006 belong to branch
    // 0002, operation 02 is an entry, and table 0006 belongs to store 02. Messages are matched as
    // substrings, so cases giving only a message's start still match.
    const Refusal refusals[] = {
        {"a product not kept in stock",
         {{"IDCOUVERART", "S"}, {"CDPRODCOUVER", "0000000009"}},
         "Produto não cadastrado."},
        {"an unknown product",
         {{"IDTRATTAXAENTR", "P"}, {"CDPRODTAXAENTR", "0000009999"}},
         "Produto não cadastrado."},
        {"an unknown waiter", {{"CDVENDPADRAO", "0099"}}, "Garçom não cadastrado."},
        {"an unknown group", {{"CDGRPOCORDESC", "77"}}, "Grupo não cadastrado."},
        {"a stock room of another branch",
         {{"CDALMOXARIFE", "000002"}},
         "Almoxarifado não cadastrado."},
        {"a location of no stock room of the branch",
         {{"CDALMOXARIFE", "000001"}, {"CDLOCALESTOQ", "000009"}},
         "Localização não cadastrada."},
        {"a price table of another branch",
         {{"CDTABEPREC", "006"}},
         "Tabela de preço não cadastrada."},
        {"an incoming operation type", {{"CDTIPOOPER", "02"}}, "Tipo de Operação não cadastrada."},
        {"a table of another store", {{"NRMESAPADRAO", "0006"}}, "Mesa não encontrada."},
        {"a service charge not listed",
         {{"IDCOMISVENDA", "X"}},
         "Valor não permitido em \"Cobra Taxa de Serviço\"."},
        {"a waiter mode not listed", {{"IDUTLSENHAOPER", "Z"}}, "Valor não permitido em"},
        {"a price mode not listed", {{"IDTIPCOBRA", "S"}}, "Valor não permitido em"},
        {"a ticket reuse not listed", {{"IDREUTILIZACMD", "S"}}, "Valor não permitido em"},
        {"a flag that is neither S nor N", {{"IDINFMESACOM", "X"}}, "Valor não permitido em"},
        {"a negative percentage",
         plus(kServiceAsProduct, {{"CDPRODTAXASERV", "0000000004"}, {"VRCOMISVENDA2", -1.0}}),
         "O valor de \"Percentual 2\" não pode ser negativo."},
        {"negative minutes",
         {{"NRMINSEMCONS", std::int64_t{-5}}},
         "O valor de \"Sinaliza mesa sem pedir a mais de\" não pode ser negativo."},
        {"a discount over 99",
         {{"VRMAXDESCONTO", 100.0}},
         "Percentual máximo de desconto não pode ser maior que 99."},
        {"a cover charge without product", {{"IDCOUVERART", "S"}}, "Produto deve ser informado."},
        {"a minimum consumption without the female product",
         {{"IDCONSUMAMIN", "S"}, {"CDPRODCONSUM", "0000000002"}},
         "Produto deve ser informado."},
        {"a service charge as product without product", kServiceAsProduct,
         "Produto deve ser informado."},
        {"a delivery fee as product without product",
         {{"IDTRATTAXAENTR", "P"}},
         "Produto deve ser informado."},
        {"a default waiter without code", {{"IDUTIVENDPAD", "S"}}, "Garçom deve ser informado."},
        {"an observation asked without group", {{"IDSOLOBSCAN", "S"}}, "Grupo deve ser informado."},
        {"a suggestive sale without message",
         {{"IDEXIBEMENSOP", "S"}},
         "Mensagem indicando venda sugestiva para o operador deve ser informada."},
        {"an exchange coupon without days",
         {{"IDIMPCUPTROCA", "S"}},
         "Prazo para Troca deve ser informado."},
        {"Loggi without e-mail",
         {{"IDUTILLOGGI", "S"}, {"CDURLWSLOGGI", "https://x"}, {"CDAPIKEYLOGGI", "k"}},
         "E-mail da Filial deve ser informado."},
        {"CRM without store code",
         {{"IDCRMBONUS", "S"}, {"CDURLCRMBONUS", "https://x"}, {"CDAUTHCRMBONUS", "a"}},
         "Todos os parâmetros do CRM Bônus precisam ser preenchidos."},
        {"the cover product as male consumption",
         {{"IDCOUVERART", "S"},
          {"CDPRODCOUVER", "0000000002"},
          {"IDCONSUMAMIN", "S"},
          {"CDPRODCONSUM", "0000000002"},
          {"CDPRODCONSUF", "0000000003"}},
         "O produto Couver Artístico não pode ser igual aos produtos Consumação Mínima."},
        {"the service product as female consumption",
         plus(kServiceAsProduct, {{"IDCONSUMAMIN", "S"},
                                  {"CDPRODCONSUM", "0000000002"},
                                  {"CDPRODCONSUF", "0000000003"},
                                  {"CDPRODTAXASERV", "0000000003"}}),
         "O produto Taxa de Serviço não pode ser igual aos produtos Consumação Mínima e/ou "
         "Couver Artístico."},
        {"the excess product as cover",
         plus(kServiceAsProduct, {{"IDCOUVERART", "S"},
                                  {"CDPRODCOUVER", "0000000001"},
                                  {"CDPRODTAXASERV", "0000000004"},
                                  {"CDPRODTXEXCEDE", "0000000001"}}),
         "O produto Taxa de Serviço Excedente não pode ser igual"},
        {"the excess product as the standard one",
         plus(kServiceAsProduct,
              {{"CDPRODTAXASERV", "0000000004"}, {"CDPRODTXEXCEDE", "0000000004"}}),
         "O produto de taxa de serviço padrão deve ser diferente do produto de taxa excedente."},
        {"an emptied maximum discount",
         {{"VRMAXDESCONTO", kNull}},
         "O valor do campo VRMAXDESCONTO não está na forma normal"},
        {"an unchecked cover that keeps its product",
         {{"CDPRODCOUVER", "0000000001"}},
         "O valor do campo CDPRODCOUVER não está na forma normal"},
        {"a message kept while none is asked",
         {{"DSMENSOPERLOJA", "Ofereça a sobremesa"}},
         "O valor do campo DSMENSOPERLOJA não está na forma normal"},
    };
    // The count of LOJA history rows is taken before the cases; comparing it afterwards shows no
    // refused save wrote history.
    const std::string stored =
        server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE NMTABELA = 'LOJA'");
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Because every case is refused, each one reloads and starts from the same stored store
        // 01.
        const std::string error = saveStore01(refusal.values);
        EXPECT_NE(error.find(refusal.message), std::string::npos) << error;
    }
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE NMTABELA = 'LOJA'"),
              stored);
}

TEST_P(StoreLojaTest, StoresThatKeepTheirRulesAreSaved) {
    // The cases are saved one after another, each onto what the previous one stored. An unchecked
    // default waiter may keep its code, while an unchecked cover keeping its product is refused
    // above; the last case moves product 1 from the cover to the male consumption, emptying
    // CDPRODCOUVER as the cover is unchecked.
    const std::pair<const char*, FieldValues> accepted[] = {
        {"no service charge with empty percentages", {{"IDCOMISVENDA", "N"}}},
        {"an unchecked default waiter keeps its code",
         {{"IDUTIVENDPAD", "N"}, {"CDVENDPADRAO", "0007"}}},
        {"only the cover charged, service as product, no excess product",
         plus(kServiceAsProduct, {{"IDCOUVERART", "S"},
                                  {"CDPRODCOUVER", "0000000001"},
                                  {"CDPRODTAXASERV", "0000000004"}})},
        {"the service charge added to the coupon with the cover's product as excess",
         {{"IDCOMISVENDA", "G"},
          {"VRCOMISVENDA", 10.0},
          {"VRCOMISVENDA2", 8.0},
          {"VRCOMISVENDA3", 12.0},
          {"IDCOUVERART", "S"},
          {"CDPRODCOUVER", "0000000001"},
          {"CDPRODTXEXCEDE", "0000000005"}}},
        {"the cover's product moved to the male consumption",
         {{"IDCOUVERART", "N"},
          {"CDPRODCOUVER", kNull},
          {"IDCONSUMAMIN", "S"},
          {"CDPRODCONSUM", "0000000001"},
          {"CDPRODCONSUF", "0000000003"}}},
    };
    for (const auto& [what, values] : accepted) {
        SCOPED_TRACE(what);
        EXPECT_EQ(saveStore01(values), "");
    }
}

// Rows stored before the rules (or by another program) block only the changes that touch what
// the rules read.
TEST_P(StoreLojaTest, StoredValuesBlockOnlyTheChangesOfWhatTheRulesRead) {
    // Stores, bypassing the rules, a cover product equal to the male consumption product and a
    // maximum discount of 120, both of which a save would refuse.
    server_.execute(
        "UPDATE LOJA SET IDCOUVERART = 'S', CDPRODCOUVER = '0000000002', IDCONSUMAMIN = 'S', "
        "CDPRODCONSUM = '0000000002', CDPRODCONSUF = '0000000003', VRMAXDESCONTO = 120 "
        "WHERE CDFILIAL = '0001' AND CDLOJA = '01'");
    // A change to a field no rule reads is saved despite the broken values stored beside it.
    EXPECT_EQ(saveStore01({{"DSTEXTOTXSERV", "Taxa opcional"}}), "");
    // Changing CDPRODCONSUF makes the consumption rule run on the row, and it refuses for the
    // stored clash of product 2 in cover and male consumption; the answer carries only that text,
    // though the discount of 120 also breaks a rule.
    EXPECT_EQ(saveStore01({{"CDPRODCONSUF", "0000000001"}}),
              "O produto Couver Artístico não pode ser igual aos produtos Consumação Mínima.");
    // Lowering the discount from 120 to 110 touches the discount rule, and 110 is still over 99.
    EXPECT_EQ(saveStore01({{"VRMAXDESCONTO", 110.0}}),
              "Percentual máximo de desconto não pode ser maior que 99.");
    // Only the first of the three saves went through.
    EXPECT_EQ(fieldText(store("01"), 0, "DSTEXTOTXSERV"), "Taxa opcional");
}

TEST_P(StoreLojaTest, ACallWithOneRefusedStoreStoresNone) {
    const DataPacket first = store("01");
    const DataPacket second = store("02");
    // Store 01's change is valid; store 02's asks for a default waiter without a code, so the
    // whole call is refused with store 02's text.
    const ChangeLog log = updates({{first, with(first, {{"DSTEXTOTXSERV", "Primeira"}})},
                                   {second, with(second, {{"IDUTIVENDPAD", "S"}})}});
    EXPECT_EQ(server_.expectRefused("setLOJA", setLojaBody(log, false, true)),
              "Garçom deve ser informado.");
    // The seed left DSTEXTOTXSERV empty, so reading it empty shows store 01's valid change was not
    // stored either.
    EXPECT_EQ(fieldText(store("01"), 0, "DSTEXTOTXSERV"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreLojaTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
