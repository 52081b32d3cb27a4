// The order tickets of the store shown, on the page "Comandas", through the real screen and
// server: a new ticket takes the defaults (the logged-in operator, now, active), a number the
// store has already is refused, a stored ticket is changed and deleted, and each store shows
// its own tickets.

#include <gtest/gtest.h>

#include "framework/core/host_values.h"
#include "store_fixture_support.h"

namespace vnd::testing {
namespace {

class StoreTicketsTest : public StoreFixture {
protected:
    // Each test starts on the tickets page of store 01 of branch 0001, the only store with seeded
    // tickets.
    void open() {
        openScreen();
        openStore(QStringLiteral("0001"), QStringLiteral("01"));
        driver->goToTab(QStringLiteral("tshComandaVendalo"));
    }
    std::string ticketText(const char* field) { return comandas().field(field).asString(); }
    // The number must be given already padded, as the server stores it: "3" is looked up as
    // 0000000003.
    std::string storedTicket(const char* column, const char* number) {
        return stored(std::string("SELECT ") + column +
                      " FROM COMANDAVENDALO WHERE CDFILIAL = '0001' AND CDLOJA = '01' AND "
                      "DSCOMANDAVENDALO = '" + number + "'");
    }
    // An empty operator or observation is left to the insert's defaults instead of being written;
    // this is how the default operator and the missing observation are tested.
    void include(const char* number, const char* operatorCode, const char* observation) {
        driver->click(QStringLiteral("sbtIncluir"));
        comandas().field("DSCOMANDAVENDALO").setString(number);
        if (*operatorCode) comandas().field("CDOPERADOR").setString(operatorCode);
        if (*observation) comandas().field("DSOBSCOMANDAVENDALO").setString(observation);
        confirm();
    }
};

TEST_F(StoreTicketsTest, TheStoreShownListsItsOwnTickets) {
    open();
    EXPECT_EQ(comandas().rowCount(), 2);
    // Store 02 has no tickets, so the detail rows follow the store row shown.
    loja().moveTo(1);
    EXPECT_EQ(comandas().rowCount(), 0);
}

TEST_F(StoreTicketsTest, ANewTicketIsPaddedAndTakesTheDefaults) {
    open();
    // Number 3 is padded to ten digits. No operator is typed, so the stored one must be the
    // logged-in operator.
    include("3", "", "NOVA");
    driver->expectNoMessage();
    EXPECT_EQ(storedTicket("CDOPERADOR", "0000000003"), fw::Operador().toStdString());
    EXPECT_EQ(storedTicket("IDSITCOMANDAVENDALO", "0000000003"), "A");
    EXPECT_NE(storedTicket("DTSITCOMANDAVENDALO", "0000000003"), "<null>");
    EXPECT_EQ(ticketText("NMOPERADOR"), fw::NomeOperador().toStdString());

    // Operator 9 is padded to 000000000009 and named from the seeded OPERADOR row.
    include("4", "9", "COM OPERADOR");
    driver->expectNoMessage();
    EXPECT_EQ(storedTicket("CDOPERADOR", "0000000004"), "000000000009");
    EXPECT_EQ(ticketText("NMOPERADOR"), "OPERADOR NOVE");
}

struct Refusal {
    const char* number;
    const char* operatorCode;
    const char* observation;
    const char* message;
};

// Number 1 pads to 0000000001, which store 01 already has. Operator 77 is not seeded. The last
// case types no observation.
const Refusal kRefusals[] = {
    {"", "", "SEM NUMERO", "Comanda deve ser informada."},
    {"1", "", "REPETIDA", "Comanda já cadastrada"},
    {"5", "77", "OPERADOR DESCONHECIDO", "Operador não cadastrado."},
    {"6", "", "", "Observação deve ser informada"},
};

TEST_F(StoreTicketsTest, ATicketIsRefusedWithItsMessageAndStaysInInsert) {
    open();
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.message);
        include(r.number, r.operatorCode, r.observation);
        driver->expectMessage(QString::fromUtf8(r.message));
        ScreenDriver::expectState(comandas(), RecordSetState::Insert);
        cancel();
    }
    // Only the two seeded tickets remain, so no refused insert reached the server.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM COMANDAVENDALO"), "2");
}

TEST_F(StoreTicketsTest, AStoredTicketIsChangedWithoutTheNumberCheckAndDeleted) {
    open();
    // Edits ticket 0000000001, whose number already exists; a repeated-number check on edit would
    // refuse this post.
    edit();
    comandas().field("DSOBSCOMANDAVENDALO").setString("MESA VIP 2");
    confirm();
    driver->expectNoMessage();
    EXPECT_EQ(storedTicket("DSOBSCOMANDAVENDALO", "0000000001"), "MESA VIP 2");

    // The answer is queued before the click because the delete asks for confirmation.
    driver->answer(fw::mrYes);
    driver->click(QStringLiteral("sbtExcluir"));
    EXPECT_EQ(storedTicket("COUNT(*)", "0000000001"), "0");
}

}  // namespace
}  // namespace vnd::testing
