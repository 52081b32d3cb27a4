// The post of a store through the real screen and server: each step of the before-post flow
// refuses with its message and focuses its control, on whatever page it lies, the store staying
// in edit and nothing stored; the exchange days are asked only when the store is confirmed.

#include <gtest/gtest.h>

#include <functional>

#include "store_fixture_support.h"

namespace vnd::testing {
namespace {

// One refusal case: change writes the store row directly, not through the edits. The post must
// then fail with message and move focus to the control named by focus.
struct Refusal {
    const char* name;
    std::function<void(RecordSet&)> change;
    const char* message;
    const char* focus;
};

// An empty value writes null instead of an empty string, so the required checks meet an unset
// field.
void set(RecordSet& row, const char* field, const char* value) {
    if (*value) {
        row.field(field).setString(value);
    } else {
        row.field(field).setNull();
    }
}

// The first case breaks both the exchange days and the link requirement but expects only the
// exchange-days message, which shows that check runs first. Values are chosen against store 01's
// seed: 0000000102 is its minimum-consumption product, 0000000104 its service product, and price
// table 6 belongs to branch 0002.
const Refusal kRefusals[] = {
    {"exchange days first", [](RecordSet& r) {
         set(r, "NRDIASCUPTROCA", "");
         set(r, "IDUTILLOGGI", "S");
     },
     "Prazo para Troca deve ser informado.", "dbePrazoTroca"},
    {"cover equal to consumption", [](RecordSet& r) {
         set(r, "CDPRODCOUVER", "0000000102");
         set(r, "CDARVCOUVER", "10102");
     },
     "O produto Couver Artístico não pode ser igual aos produtos Consumação Mínima.",
     "medCDARVCOUVER"},
    {"cover required", [](RecordSet& r) {
         set(r, "CDPRODCOUVER", "");
         set(r, "CDARVCOUVER", "");
     },
     "Produto deve ser informado.", "medCDARVCOUVER"},
    {"unknown waiter", [](RecordSet& r) { set(r, "CDVENDPADRAO", "9"); },
     "Garçom não cadastrado.", "dbeCDVENDPADRAO"},
    {"waiter required", [](RecordSet& r) { set(r, "CDVENDPADRAO", ""); },
     "Garçom deve ser informado.", "dbeCDVENDPADRAO"},
    {"group required", [](RecordSet& r) { set(r, "IDSOLOBSDESC", "S"); },
     "Grupo deve ser informado.", "dbeCDGRPOCORDESC"},
    {"suggestive message", [](RecordSet& r) { set(r, "IDEXIBEMENSOP", "S"); },
     "Mensagem indicando venda sugestiva para o operador deve ser informada.", "dbeMsgSugestiva"},
    {"unknown price table", [](RecordSet& r) { set(r, "CDTABEPREC", "6"); },
     "Tabela de preço não cadastrada.", "dbelCDTABEPREC"},
    {"loggi link", [](RecordSet& r) { set(r, "IDUTILLOGGI", "S"); },
     "Link do projeto PHP LoggiService deve ser informado.", "dbeLinkPHP"},
    {"crm bonus", [](RecordSet& r) {
         set(r, "IDCRMBONUS", "S");
         set(r, "CDURLCRMBONUS", "https://crm");
     },
     "Todos os parâmetros do CRM Bônus precisam ser preenchidos.", "dbeCrmUrl"},
    {"excess equal to standard", [](RecordSet& r) {
         set(r, "CDPRODTXEXCEDE", "0000000104");
         set(r, "CDARVTAXAEXCEDE", "10104");
     },
     "O produto de taxa de serviço padrão deve ser diferente do produto de taxa excedente.",
     "medCdArqProdTaxaExcede"},
};

class StoreRulesTest : public StoreFixture {};

TEST_F(StoreRulesTest, EachStepRefusesWithItsMessageAndFocusAndNothingIsStored) {
    openScreen();
    openStore(QStringLiteral("0001"), QStringLiteral("01"));
    // The three columns the cases touch are joined with nulls read as empty text, so one
    // comparison after the loop shows that no refused post wrote any of them.
    const std::string before = stored(
        "SELECT COALESCE(CDPRODCOUVER, '') || COALESCE(CDVENDPADRAO, '') || "
        "COALESCE(IDUTILLOGGI, '') FROM LOJA WHERE CDFILIAL = '0001' AND CDLOJA = '01'");
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.name);
        // Every case starts from this same page, so a refusal whose control lies elsewhere must
        // switch pages for the focus check to pass.
        driver->goToTab(QStringLiteral("tshParLoja5"));
        edit();
        r.change(loja());
        confirm();
        driver->expectMessage(QString::fromUtf8(r.message));
        driver->expectFocus(QString::fromLatin1(r.focus));
        ScreenDriver::expectState(loja(), RecordSetState::Edit);
        // Cancel discards the change, so the next case starts again from the stored store.
        cancel();
    }
    EXPECT_EQ(stored("SELECT COALESCE(CDPRODCOUVER, '') || COALESCE(CDVENDPADRAO, '') || "
                     "COALESCE(IDUTILLOGGI, '') FROM LOJA WHERE CDFILIAL = '0001' AND "
                     "CDLOJA = '01'"),
              before);
}

TEST_F(StoreRulesTest, TheExchangeDaysAreAskedOnlyWhenTheStoreIsConfirmed) {
    // Store 01 loses its exchange days although its exchange coupon option is S, and branch 0001
    // gets a PARAVEND row to edit.
    server.seed(
        "UPDATE LOJA SET NRDIASCUPTROCA = NULL WHERE CDFILIAL = '0001' AND CDLOJA = '01';"
        "INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001')");
    openScreen();
    openStore(QStringLiteral("0001"), QStringLiteral("01"));
    driver->goToTab(QStringLiteral("tshParFilial1"));
    driver->type(QStringLiteral("medFilial"), QStringLiteral("0001"));
    driver->leave();
    edit();
    record("cdsPARAVEND").field("NRDIAFECHAFOLHA").setString("12");
    // Posting the branch's parameters must not run the store's exchange-days check: no message
    // appears, and the value is stored.
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(stored("SELECT NRDIAFECHAFOLHA FROM PARAVEND WHERE CDFILIAL = '0001'"), "12");
}

}  // namespace
}  // namespace vnd::testing
