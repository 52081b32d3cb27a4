// The order tickets of a store over the real server: loads by store and by number with the
// operator's name; setCOMANDAVENDALO inserts, changes and removes tickets of registered stores
// under the ticket rules, all of a call or nothing.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// Runs once for each database engine. Each test builds its own LiveServer for the engine from
// GetParam and seeds branch 0001, stores 01 and 02, two operators and three tickets.
class StoreComandaTest : public ::testing::TestWithParam<db::Engine> {
protected:
    StoreComandaTest() : server_(GetParam()) {
        // Store 01 gets ticket 0000000002 (Paulo, active) before 0000000001 (Maria, inactive), and
        // store 02 also has a ticket 0000000001.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Centro');"
            "INSERT INTO LOJA (CDFILIAL, CDLOJA, NMLOJA) VALUES ('0001', '01', 'Salão'), "
            "('0001', '02', 'Bar');"
            "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000007', 'Maria'), "
            "('000000000008', 'Paulo');"
            "INSERT INTO COMANDAVENDALO (CDFILIAL, CDLOJA, DSCOMANDAVENDALO, CDOPERADOR, "
            "DTSITCOMANDAVENDALO, DSOBSCOMANDAVENDALO, IDSITCOMANDAVENDALO) VALUES "
            "('0001', '01', '0000000002', '000000000008', '2026-12-01T18:00:00', 'Salão', 'A'),"
            "('0001', '01', '0000000001', '000000000007', '2026-12-01T18:00:00', 'Salão', 'I'),"
            "('0001', '02', '0000000001', '000000000007', '2026-12-01T18:00:00', 'Bar', 'A')");
    }

    // Loads every ticket of one store of branch 0001 through getComandaVendalo.
    DataPacket tickets(std::string_view store) {
        return resultPacket(*server_.expectOk("getComandaVendalo",
                                              argsBody({jsonString("0001"), jsonString(store)})));
    }

    // Loads one ticket by store and number. The packet has no rows when there is none.
    DataPacket found(std::string_view store, std::string_view number) {
        return resultPacket(*server_.expectOk(
            "getPesqComandaVendalo",
            argsBody({jsonString("0001"), jsonString(store), jsonString(number)})));
    }

    // A new ticket of store 01 as the screen posts it.
    DataPacket newTicket(std::string number) {
        // Keeps the first loaded row of store 01 and overwrites its fields, so the new ticket has
        // the loaded field layout with branch 0001 and store 01.
        DataPacket packet = tickets("01");
        packet.rows.resize(1);
        setField(packet, "DSCOMANDAVENDALO", std::move(number));
        setField(packet, "CDOPERADOR", std::string("000000000007"));
        // The operator name is sent empty, yet after the insert the load shows Maria for operator
        // 7.
        setField(packet, "NMOPERADOR", Value{});
        setField(packet, "DTSITCOMANDAVENDALO", std::string("2026-12-13T10:00:00"));
        setField(packet, "DSOBSCOMANDAVENDALO", std::string("Nova"));
        setField(packet, "IDSITCOMANDAVENDALO", std::string("A"));
        return packet;
    }

    // The ticket count as text: "3" right after seeding.
    std::string count() { return server_.queryText("SELECT COUNT(*) FROM COMANDAVENDALO"); }

    LiveServer server_;
};

TEST_P(StoreComandaTest, TicketsOfTheStoreComeInNumberOrderWithTheOperatorsName) {
    const DataPacket salon = tickets("01");
    ASSERT_EQ(salon.rows.size(), 2u);
    // Row 0 is ticket 0000000001 even though ticket 0000000002 was inserted first.
    EXPECT_EQ(fieldText(salon, 0, "DSCOMANDAVENDALO"), "0000000001");
    EXPECT_EQ(fieldText(salon, 0, "NMOPERADOR"), "Maria");
    EXPECT_EQ(fieldText(salon, 0, "IDSITCOMANDAVENDALO"), "I");
    EXPECT_EQ(fieldText(salon, 1, "NMOPERADOR"), "Paulo");
    EXPECT_EQ(tickets("02").rows.size(), 1u);
    // A store with no tickets gives an empty list, not an error.
    EXPECT_TRUE(tickets("03").rows.empty());

    const DataPacket one = found("02", "0000000001");
    ASSERT_EQ(one.rows.size(), 1u);
    EXPECT_EQ(fieldText(one, 0, "DSOBSCOMANDAVENDALO"), "Bar");
    EXPECT_TRUE(found("02", "0000000002").rows.empty());
}

TEST_P(StoreComandaTest, TicketsAreInsertedChangedAndRemoved) {
    server_.expectOk("setCOMANDAVENDALO", insertBody({newTicket("0000000003")}));
    ASSERT_EQ(found("01", "0000000003").rows.size(), 1u);
    EXPECT_EQ(fieldText(found("01", "0000000003"), 0, "NMOPERADOR"), "Maria");

    // Changing a stored ticket does not check its number again.
    const DataPacket before = found("01", "0000000001");
    DataPacket after = before;
    setField(after, "IDSITCOMANDAVENDALO", std::string("A"));
    setField(after, "CDOPERADOR", std::string("000000000008"));
    server_.expectOk("setCOMANDAVENDALO", updateBody(before, after));
    EXPECT_EQ(fieldText(found("01", "0000000001"), 0, "NMOPERADOR"), "Paulo");

    // A delete carries only the old row.
    const DataPacket gone = found("01", "0000000002");
    server_.expectOk("setCOMANDAVENDALO",
                     changeLogBody(ChangeLog{gone.fields, {{ChangeOp::Delete, gone.rows[0], {}}}}));
    EXPECT_TRUE(found("01", "0000000002").rows.empty());
    // 3 seeded + 1 inserted − 1 deleted = 3.
    EXPECT_EQ(count(), "3");
}

TEST_P(StoreComandaTest, WrongTicketsAreRefusedWithTheirTexts) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Value>> values;
        std::string message;  // the refusal contains it
    };
    // Each case changes one field of an otherwise valid new ticket numbered 0000000010. 0000000002
    // already exists in store 01, and operator 000000000099 was never seeded.
    const Case cases[] = {
        {"no number", {{"DSCOMANDAVENDALO", std::string("")}}, "Comanda deve ser informada."},
        {"a number with letters",
         {{"DSCOMANDAVENDALO", std::string("12A")}},
         "Comanda deve ter somente dígitos, no máximo 10."},
        {"a number of fewer than ten digits",
         {{"DSCOMANDAVENDALO", std::string("123")}},
         "O valor do campo DSCOMANDAVENDALO não está na forma normal"},
        {"a number already registered for the store",
         {{"DSCOMANDAVENDALO", std::string("0000000002")}},
         "Comanda já cadastrada"},
        {"an unknown operator",
         {{"CDOPERADOR", std::string("000000000099")}},
         "Operador não cadastrado."},
        {"an operator without its zeros",
         {{"CDOPERADOR", std::string("7")}},
         "O valor do campo CDOPERADOR não está na forma normal"},
        {"no observation", {{"DSOBSCOMANDAVENDALO", Value{}}}, "Observação deve ser informada"},
        {"a situation other than A or I",
         {{"IDSITCOMANDAVENDALO", std::string("X")}},
         "Situação da comanda deve ser Ativa ou Inativa."},
        {"a store that is not registered", {{"CDLOJA", std::string("09")}}, "Loja não cadastrada."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataPacket ticket = newTicket("0000000010");
        for (const auto& [field, value] : c.values) setField(ticket, field, value);
        // call is used instead of expectOk because a refusal is expected. Only the error text is
        // checked, by substring.
        const std::string error =
            JsonAnswer(server_.call("setCOMANDAVENDALO", insertBody({ticket})).body).error();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Every case was refused, so the three seeded tickets are still the only ones.
    EXPECT_EQ(count(), "3");
}

// The number taken in another store is free in this one; a second ticket of the same call
// that the rules refuse takes the first one with it.
TEST_P(StoreComandaTest, ACallWithOneRefusedTicketStoresNone) {
    // Number 0000000002 is taken in store 01 but free in store 02, so this insert is accepted.
    DataPacket free = newTicket("0000000002");
    setField(free, "CDLOJA", std::string("02"));
    server_.expectOk("setCOMANDAVENDALO", insertBody({free}));

    DataPacket good = newTicket("0000000006");
    DataPacket bad = newTicket("0000000007");
    setField(bad, "DSOBSCOMANDAVENDALO", Value{});
    // good would pass on its own. The refusal of bad in the same call must also discard good.
    EXPECT_EQ(server_.expectRefused("setCOMANDAVENDALO", insertBody({good, bad})),
              "Observação deve ser informada");
    EXPECT_TRUE(found("01", "0000000006").rows.empty());
    // 4 means the three seeded tickets plus the one stored in store 02.
    EXPECT_EQ(count(), "4");
}

// One instantiation for each engine from testEngines, with test names from engineName.
INSTANTIATE_TEST_SUITE_P(Engines, StoreComandaTest, ::testing::ValuesIn(testEngines()), engineName);

}  // namespace
}  // namespace vnd::server
