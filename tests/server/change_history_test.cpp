// The change history over the real server: each save records, in its own transaction, one row
// per changed column with the operator and workstation the client declares; refused saves
// record nothing; secrets never appear; getHistorico answers a record's rows newest first,
// finding a record by its key columns named in any order, each row with its operator's name.

#include "server/store/change_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gateway/packet_json.h"
#include "live_server_support.h"

namespace vnd::server {
namespace {

using namespace testing;

// The default caller for every save: the operator code and workstation headers that each history
// row is expected to carry as CDOPERADOR and NMESTACAO.
const HeaderList kMaria{{"X-Operator", "000000000007"}, {"X-Workstation", "caixa-01"}};

// gtest builds the fixture anew for each test, so each test gets its own LiveServer on the engine
// it is instantiated with, seeded with branch 0001 and its PARAVEND row.
class ChangeHistoryTest : public ::testing::TestWithParam<db::Engine> {
protected:
    ChangeHistoryTest() : server_(GetParam()) {
        // The FILIAL row goes in before the PARAVEND row that names its branch. The C++ literal
        // C:\\dotz stores C:\dotz, the old value the first test expects in its history.
        server_.execute(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Filial Centro');"
            "INSERT INTO PARAVEND (CDFILIAL, DSSTRINGHOTEL) VALUES ('0001', 'C:\\dotz')");
    }

    // Tests reload the row before each save, so the old values sent match what is stored; only the
    // refusal test saves from a stale row on purpose.
    DataPacket load() {
        return resultPacket(*server_.expectOk("getPARAVEND", argsBody({jsonString("0001")})));
    }

    // Saves the row with the fields changed, as the given caller; returns the answer.
    JsonAnswer save(const DataPacket& before,
                    const std::vector<std::pair<std::string, Value>>& changes,
                    const HeaderList& caller = kMaria) {
        // Copies the loaded row and overwrites only the named fields, looked up by index in the
        // packet's field list, so the Update carries the real old row and an edited new one.
        Row after = before.rows.at(0);
        for (const auto& [field, value] : changes) {
            after.at(std::size_t(before.fieldIndex(field))) = value;
        }
        const ChangeLog log{before.fields, {Change{ChangeOp::Update, before.rows.at(0), after}}};
        const HttpAnswer answer = server_.callWith(caller, "setPARAVEND", changeLogBody(log));
        // A refused save is still expected to answer status 200; its refusal travels in the JSON
        // body, which callers check through ok() or error().
        EXPECT_EQ(answer.status, 200) << answer.body;
        return JsonAnswer(answer.body);
    }

    // The history of a record named by its key fields and values.
    HttpAnswer historyOf(std::string_view table, const DataPacket& key,
                         std::string_view column = "", std::string_view from = "",
                         std::string_view to = "") {
        // getHistorico takes the table, the key packet as JSON, then column, from and to; the
        // tests pass empty text to leave a filter off.
        return server_.call("getHistorico",
                            argsBody({jsonString(table), toJson(key), jsonString(column),
                                      jsonString(from), jsonString(to)}));
    }

    // The history of branch 0001's record of a table keyed by CDFILIAL.
    HttpAnswer history(std::string_view table, std::string_view column = "",
                       std::string_view from = "", std::string_view to = "") {
        return historyOf(table, branchKey("0001"), column, from, to);
    }

    // A one-field, one-row key packet; width 4 matches the four-character branch codes.
    static DataPacket branchKey(const char* branch) {
        return {.fields = {{"CDFILIAL", FieldType::String, 4}}, .rows = {{std::string(branch)}}};
    }

    DataPacket historyRows(std::string_view column = "", std::string_view from = "",
                           std::string_view to = "") {
        return resultPacket(JsonAnswer(history("PARAVEND", column, from, to).body));
    }

    // Returns the count as text, so tests compare it with strings such as "1".
    std::string historyCount() { return server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO"); }

    LiveServer server_;
};

TEST_P(ChangeHistoryTest, SaveRecordsOneRowPerChangedColumnWithTheDeclaredCaller) {
    const DataPacket before = load();
    // Three columns change in one save: a string, a numeric-looking string and a double. The
    // seeded row gave the last two no value, so their old values come back as empty text.
    ASSERT_TRUE(save(before, {{"DSSTRINGHOTEL", std::string("D:\\dotz")},
                              {"NRDIAFECHAFOLHA", std::string("15")},
                              {"VRPERCCUSTPROD", 2.5}})
                    .ok());

    const DataPacket rows = historyRows();
    ASSERT_EQ(rows.rows.size(), 3u);
    // One save, one time: the rows come newest first in the order the save wrote them (the
    // table's column order).
    const std::vector<std::vector<std::string>> expected{
        {"DSSTRINGHOTEL", "C:\\dotz", "D:\\dotz"},
        {"VRPERCCUSTPROD", "", "2.5"},
        {"NRDIAFECHAFOLHA", "", "15"},
    };
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        SCOPED_TRACE(row);
        // Compares column, old value and new value together, so a row that is out of order fails
        // as a whole.
        EXPECT_EQ((std::vector<std::string>{fieldText(rows, row, "NMCOLUNA"),
                                            fieldText(rows, row, "DSVALORANTERIOR"),
                                            fieldText(rows, row, "DSVALORNOVO")}),
                  expected[row]);
        EXPECT_EQ(fieldText(rows, row, "CDOPERADOR"), "000000000007");
        EXPECT_EQ(fieldText(rows, row, "NMESTACAO"), "caixa-01");
        EXPECT_EQ(fieldText(rows, row, "NMMETODO"), "setPARAVEND");
        EXPECT_EQ(fieldText(rows, row, "NMTABELA"), "PARAVEND");
        // A single-column key is recorded as that column's value alone.
        EXPECT_EQ(fieldText(rows, row, "DSCHAVE"), "0001");
    }

    // A later save comes first; the column filter keeps one column's rows.
    ASSERT_TRUE(save(load(), {{"DSSTRINGHOTEL", std::string("E:\\dotz")}}).ok());
    // The filter is given in lowercase yet keeps the DSSTRINGHOTEL rows, so column names are
    // matched without regard to case.
    const DataPacket dotz = historyRows("dsstringhotel");
    ASSERT_EQ(dotz.rows.size(), 2u);
    // Newest first: E:\dotz from the second save comes before D:\dotz from the first.
    EXPECT_EQ(fieldText(dotz, 0, "DSVALORNOVO"), "E:\\dotz");
    EXPECT_EQ(fieldText(dotz, 1, "DSVALORNOVO"), "D:\\dotz");
}

TEST_P(ChangeHistoryTest, EachRowNamesItsOperatorWhenTheOperatorIsRegistered) {
    server_.execute(
        "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR) VALUES ('000000000007', "
        "'MARIA SOUZA')");
    ASSERT_TRUE(save(load(), {{"DSSTRINGHOTEL", std::string("D:\\dotz")}}).ok());
    // SUPORTE has no OPERADOR row, so its history row has a null operator name, while code
    // 000000000007 gets the registered name.
    const HeaderList unregistered{{"X-Operator", "SUPORTE"}, {"X-Workstation", "caixa-02"}};
    ASSERT_TRUE(save(load(), {{"DSSTRINGHOTEL", std::string("E:\\dotz")}}, unregistered).ok());

    const DataPacket rows = historyRows("DSSTRINGHOTEL");
    ASSERT_EQ(rows.rows.size(), 2u);
    // Row 0 is the later save, made by the unregistered caller.
    EXPECT_EQ(fieldText(rows, 0, "CDOPERADOR"), "SUPORTE");
    EXPECT_TRUE(isNull(rows.rows[0][std::size_t(rows.fieldIndex("NMOPERADOR"))]));
    EXPECT_EQ(fieldText(rows, 1, "CDOPERADOR"), "000000000007");
    EXPECT_EQ(fieldText(rows, 1, "NMOPERADOR"), "MARIA SOUZA");
}

TEST_P(ChangeHistoryTest, ValuesAreRecordedWithEveryCharacterTheyHold) {
    // Each value's old value must be the previous value, starting from the seeded one.
    std::string previous = "C:\\dotz";
    // Quotes, braces and commas, the bare word NULL, backslashes, a lone space, accented letters,
    // a semicolon and a single quote: each must come back from the history exactly as written,
    // with NULL kept as text.
    for (const std::string text :
         {"diz \"oi\", {a,b}", "NULL", "C:\\\"pasta\\", " ", "ação; 'x'"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(save(load(), {{"DSSTRINGHOTEL", text}}).ok());
        const DataPacket rows = historyRows("DSSTRINGHOTEL");
        ASSERT_FALSE(rows.rows.empty());
        EXPECT_EQ(fieldText(rows, 0, "DSVALORANTERIOR"), previous);
        EXPECT_EQ(fieldText(rows, 0, "DSVALORNOVO"), text);
        previous = text;
    }
}

TEST_P(ChangeHistoryTest, RefusedOrConflictingSaveRecordsNothing) {
    const DataPacket before = load();
    ASSERT_TRUE(save(before, {{"DSSTRINGHOTEL", std::string("primeira")}}).ok());
    // The first save changes one column, so it writes one row.
    const std::string recorded = historyCount();
    ASSERT_EQ(recorded, "1");

    // Another user's save from the same stale row, with a second column that alone would pass.
    JsonAnswer stale = save(
        before, {{"NRDIAFECHAFOLHA", std::string("10")}, {"DSSTRINGHOTEL", std::string("segunda")}});
    // before still holds C:\dotz while the store now holds primeira, so the whole save is refused
    // even though the NRDIAFECHAFOLHA change alone would have passed.
    EXPECT_FALSE(stale.ok());
    // A key changed by an update, beside a column that alone would pass.
    EXPECT_EQ(
        save(load(), {{"NRDIAFECHAFOLHA", std::string("10")}, {"CDFILIAL", std::string("0002")}})
            .error(),
        "A chave do registro não pode ser alterada.");
    // Neither refused save recorded anything, not even the change to the column that would have
    // passed on its own.
    EXPECT_EQ(historyCount(), recorded);
    // Reading the row back shows no part of either refused save was applied.
    EXPECT_EQ(fieldText(load(), 0, "NRDIAFECHAFOLHA"), "");
}

TEST_P(ChangeHistoryTest, SecretsAreRecordedAsChangedWithoutTheirValues) {
    const std::string password = "senha-muito-secreta";
    // Two secret columns are set, then one changed again: two rows from the first save plus one
    // from the second make the three expected.
    ASSERT_TRUE(save(load(), {{"DSSENHAAME", password}, {"CDCODSCONSPROD", password}}).ok());
    ASSERT_TRUE(save(load(), {{"DSSENHAAME", password + "2"}}).ok());

    const HttpAnswer answer = history("PARAVEND");
    // The raw answer body is searched, so the secret cannot appear anywhere in the reply.
    EXPECT_EQ(answer.body.find("secreta"), std::string::npos) << answer.body;
    const DataPacket rows = resultPacket(JsonAnswer(answer.body));
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(fieldText(rows, 0, "NMCOLUNA"), "DSSENHAAME");
    EXPECT_EQ(fieldText(rows, 0, "DSVALORANTERIOR"), "(alterado)");
    EXPECT_EQ(fieldText(rows, 0, "DSVALORNOVO"), "(alterado)");
    // Row 1 comes from the first save: the column had no old value, so only the new value is
    // masked.
    EXPECT_EQ(fieldText(rows, 1, "DSVALORANTERIOR"), "");  // it had none
    EXPECT_EQ(fieldText(rows, 1, "DSVALORNOVO"), "(alterado)");
    // The stored rows are checked as well, so masking happens before the write and not only in the
    // answer.
    EXPECT_EQ(server_.queryText("SELECT COUNT(*) FROM HISTALTERACAO WHERE "
                                "DSVALORANTERIOR LIKE '%secreta%' OR DSVALORNOVO LIKE '%secreta%'"),
              "0");
}

TEST_P(ChangeHistoryTest, DeclaredCallerIsStoredEmptyWhenMissingAndCutAtTheColumnWidth) {
    struct Case {
        const char* what;
        HeaderList headers;
        std::string operatorCode;
        std::string workstation;
    };
    // Twenty-nine o's plus ç and z make 31 characters. The expected cut keeps 29 o's and a whole
    // ç, 30 characters, so the cut counts characters: ç is two bytes in UTF-8 and is not split.
    const std::string longOperator = std::string(29, 'o') + "çz";  // 31 characters
    // Sixty-four e's plus -sobra; only the 64 e's are expected to remain.
    const std::string longStation = std::string(64, 'e') + "-sobra";
    const Case cases[] = {
        {"no headers", {}, "", ""},
        {"only the operator", {{"X-Operator", "000000000009"}}, "000000000009", ""},
        {"longer than their columns",
         {{"X-Operator", longOperator}, {"X-Workstation", longStation}},
         std::string(29, 'o') + "ç",
         std::string(64, 'e')},
    };
    // This counter hides the save method, which is why the call below goes through this->save.
    // Each case saves a new numbered value.
    int save = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            this->save(load(), {{"DSSTRINGHOTEL", "gravação " + std::to_string(++save)}}, c.headers)
                .ok());
        // Newest first, so row 0 is the save this case just made.
        const DataPacket rows = historyRows();
        EXPECT_EQ(fieldText(rows, 0, "CDOPERADOR"), c.operatorCode);
        EXPECT_EQ(fieldText(rows, 0, "NMESTACAO"), c.workstation);
    }
}

TEST_P(ChangeHistoryTest, HistoryOfAPeriodIncludesBothDays) {
    // The rows sit on both sides of each day's boundary. OUTRAFILIAL has another key and
    // OUTRATABELA another table, so no case for PARAVEND and branch 0001 may return them.
    server_.execute(
        "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
        "DSCHAVE, NMCOLUNA) VALUES "
        "('2026-03-01T23:59:59.999', '', '', 'setPARAVEND', 'PARAVEND', '0001', 'ANTES'), "
        "('2026-03-02T00:00:00', '', '', 'setPARAVEND', 'PARAVEND', '0001', 'PRIMEIRO'), "
        "('2026-03-03T23:59:59.999', '', '', 'setPARAVEND', 'PARAVEND', '0001', 'ULTIMO'), "
        "('2026-03-04T00:00:00', '', '', 'setPARAVEND', 'PARAVEND', '0001', 'DEPOIS'), "
        "('2026-03-02T12:00:00', '', '', 'setPARAVEND', 'PARAVEND', '0002', 'OUTRAFILIAL'), "
        "('2026-03-02T12:00:00', '', '', 'setBANCO', 'BANCO', '0001', 'OUTRATABELA')");
    struct Case {
        const char* from;
        const char* to;
        std::vector<std::string> columns;
    };
    // 2026-03-02 to 2026-03-03 takes all of 03 up to 23:59:59.999, but not 01's last millisecond
    // or 04's midnight. An empty end leaves the period open; an empty start takes everything up to
    // the end day; a day with no rows yields none.
    const Case cases[] = {
        {"2026-03-02", "2026-03-03", {"ULTIMO", "PRIMEIRO"}},
        {"2026-03-02", "", {"DEPOIS", "ULTIMO", "PRIMEIRO"}},
        {"", "2026-03-01", {"ANTES"}},
        {"2026-02-28", "2026-02-28", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " a " + c.to);
        const DataPacket rows = historyRows("", c.from, c.to);
        std::vector<std::string> columns;
        for (std::size_t row = 0; row < rows.rows.size(); ++row) {
            columns.push_back(fieldText(rows, row, "NMCOLUNA"));
        }
        EXPECT_EQ(columns, c.columns);
    }
}

TEST_P(ChangeHistoryTest, HistoryRefusesUnknownNamesAndDatesThatAreNoDays) {
    struct Case {
        std::string table, column, from, to, error;
    };
    const Case cases[] = {
        {"PARAVENDAS", "", "", "", "Tabela desconhecida: PARAVENDAS."},
        {"PARAVEND", "NMFILIAL", "", "",
         "Campo desconhecido em PARAVEND: NMFILIAL."},  // shown, never stored
        {"PARAVEND", "", "02/03/2026", "", "Data inválida: 02/03/2026. Use o formato AAAA-MM-DD."},
        {"PARAVEND", "", "", "2026-02-30", "Data inválida: 2026-02-30. Use o formato AAAA-MM-DD."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const HttpAnswer answer = history(c.table, c.column, c.from, c.to);
        EXPECT_EQ(JsonAnswer(answer.body).error(), c.error);
    }
}

TEST_P(ChangeHistoryTest, HistoryAnswersAtMostTenThousandRowsNewestFirst) {
    // A recursive query inserts C1 to C10005, 10005 rows, all with the same timestamp.
    server_.execute(
        "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
        "DSCHAVE, NMCOLUNA) "
        "WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10005) "
        "SELECT '2026-03-02T10:00:00', '', '', 'setPARAVEND', 'PARAVEND', '0001', "
        "'C' || CAST(I AS VARCHAR(5)) FROM N");
    const DataPacket rows = historyRows();
    // The answer stops at 10000 rows. Newest first puts C10005 at index 0 and C6 at index 9999
    // (10005 − 9999 = 6), so C1 to C5 are left out; rows with equal times come back latest written
    // first.
    ASSERT_EQ(rows.rows.size(), 10000u);
    EXPECT_EQ(fieldText(rows, 0, "NMCOLUNA"), "C10005");
    EXPECT_EQ(fieldText(rows, 9999, "NMCOLUNA"), "C6");
}

// A cash register is keyed (CDFILIAL, CDCAIXA). Asked with its key fields in the other order,
// the history still finds the rows the saves wrote under the table's key order, and only them.
TEST_P(ChangeHistoryTest, HistoryFindsARecordWhoseKeyColumnsAreNamedInAnotherOrder) {
    // Builds DSCHAVE text with historyKey from values in the table's key order, CDFILIAL then
    // CDCAIXA, as a save would write it.
    const auto written = [](const char* branch, const char* code) {
        return historyKey({Value(std::string(branch)), Value(std::string(code))});
    };
    // TROCADA holds the same two codes swapped, so a lookup that matched values without their
    // field names would wrongly find it; OUTROCAIXA is another register of the same branch.
    server_.execute(
        "INSERT INTO HISTALTERACAO (DTHRALTERACAO, CDOPERADOR, NMESTACAO, NMMETODO, NMTABELA, "
        "DSCHAVE, NMCOLUNA) VALUES "
        "('2026-03-02T10:00:00', '', '', 'setCAIXA', 'CAIXA', '" +
        written("0001", "002") +
        "', 'NMCAIXA'), "
        "('2026-03-02T11:00:00', '', '', 'setCAIXA', 'CAIXA', '" +
        written("0001", "002") +
        "', 'IDTPEMISSAOVENDALO'), "
        "('2026-03-02T12:00:00', '', '', 'setCAIXA', 'CAIXA', '" +
        written("0002", "001") +
        "', 'TROCADA'), "
        "('2026-03-02T12:00:00', '', '', 'setCAIXA', 'CAIXA', '" +
        written("0001", "001") + "', 'OUTROCAIXA')");
    // The key names CDCAIXA first, the reverse of the table's key order.
    const DataPacket key{
        .fields = {{"CDCAIXA", FieldType::String, 3}, {"CDFILIAL", FieldType::String, 4}},
        .rows = {{std::string("002"), std::string("0001")}}};
    const DataPacket rows = resultPacket(JsonAnswer(historyOf("CAIXA", key).body));
    ASSERT_EQ(rows.rows.size(), 2u);
    // The 11:00 row comes before the 10:00 one.
    EXPECT_EQ(fieldText(rows, 0, "NMCOLUNA"), "IDTPEMISSAOVENDALO");
    EXPECT_EQ(fieldText(rows, 1, "NMCOLUNA"), "NMCAIXA");
}

// A key the client got wrong is refused with a message, never answered with no rows.
TEST_P(ChangeHistoryTest, HistoryRefusesAKeyThatIsNotTheTablesKey) {
    const FieldDef branch{"CDFILIAL", FieldType::String, 4};
    const FieldDef code{"CDCAIXA", FieldType::String, 3};
    const FieldDef name{"NMCAIXA", FieldType::String, 30};
    const Value b = std::string("0001");
    const Value c = std::string("002");
    struct Case {
        DataPacket key;
        std::string error;
    };
    // The cases cover a key field that is missing, a field that is not part of the key, a null key
    // value, a key with no rows and a key with two rows; each must give its own message.
    const Case cases[] = {
        {{.fields = {branch}, .rows = {{b}}}, "Falta o campo CDCAIXA da chave de CAIXA."},
        {{.fields = {code, branch, name}, .rows = {{c, b, std::string("Caixa")}}},
         "O campo NMCAIXA não é da chave de CAIXA."},
        {{.fields = {branch, code}, .rows = {{b, Value{}}}},
         "O valor do campo CDCAIXA da chave é inválido."},
        {{.fields = {branch, code}, .rows = {}}, "A chave do registro deve vir em uma linha."},
        {{.fields = {branch, code}, .rows = {{b, c}, {b, c}}},
         "A chave do registro deve vir em uma linha."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.error);
        EXPECT_EQ(JsonAnswer(historyOf("CAIXA", k.key).body).error(), k.error);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ChangeHistoryTest, ::testing::ValuesIn(testEngines()),
                         engineName);

}  // namespace
}  // namespace vnd::server
