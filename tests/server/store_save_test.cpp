/*
 * Tests saveChanges, which applies a ChangeLog of updates, inserts and deletes to a table
 * described by a TableDef and writes one HISTALTERACAO row per column it writes. The fixture
 * creates a branch, a CAIXA table seeded with kFirst and kSecond, a VENDA row that refers to
 * register 001 and the history table built from its dictionary definition. save() posts changes as
 * kCaller, and stored() and history() reload both tables for the checks. Each change carries the
 * row as the client saw it, so a save can refuse edits that meet another user's; any refusal
 * throws SaveRefused and leaves nothing of the call stored.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "gateway/field_value.h"
#include "server/dictionary/schema_ddl.h"
#include "server/store/table_store.h"
#include "tests/db/test_databases.h"

namespace vnd::server {
namespace {

// The exact texts for a row changed or deleted since the client loaded it; tests compare what() to
// them verbatim.
const std::string kChanged =
    "O registro foi alterado por outro usuário. Recarregue os dados e tente novamente.";
const std::string kDeleted =
    "O registro foi excluído por outro usuário. Recarregue os dados e tente novamente.";

Value text(const char* s) { return std::string(s); }
Value integer(std::int64_t i) { return i; }
// A default-constructed Value, which isNull reports as null.
const Value null;

// Cash registers of a branch: a two-column key, writable columns of each type, a stored column
// the save may not write and a display column joined in by loads.
TableDef registers() {
    TableDef table;
    table.name = "CAIXA";
    table.columns = {
        {"CDFILIAL", FieldType::String, 4, false, "", true, false},
        {"CDCAIXA", FieldType::String, 3, false, "", true, false},
        {"NMCAIXA", FieldType::String, 30, true, "", true, true},
        {"QTVIAS", FieldType::Integer, 0, true, "", true, true},
        {"VRLIMITE", FieldType::Float, 0, true, "", true, true},
        {"IDATIVO", FieldType::String, 1, false, "'S'", true, true},
        {"DSSENHA", FieldType::String, 20, true, "", true, false},
        {"DTABERTURA", FieldType::Date, 0, true, "", true, true},
        {"NMFILIAL", FieldType::String, 40, true, "", false, false},
    };
    table.key = {"CDFILIAL", "CDCAIXA"};
    return table;
}

// The method, operator code and station each history row written under this caller must carry.
const CallContext kCaller{"setCAIXA", "000000000007", "caixa-central"};

// Values in the order of registers()' columns, so the Field enum indexes them; NMFILIAL has no
// column in CAIXA and is never stored.
const Row kFirst{text("0001"), text("001"),     text("Caixa 1"),    integer(1),    100.5,
                 text("S"),    text("segredo"), text("2026-01-31"), text("Matriz")};
// Register 002 has nulls in VRLIMITE, DSSENHA and DTABERTURA and 'N' in IDATIVO, giving
// null-to-value updates and a delete whose null columns write no history.
const Row kSecond{text("0001"), text("002"), text("Caixa 2"), integer(2), null, text("N"),
                  null,         null,        text("Matriz")};

Row with(Row row, std::size_t field, Value value) {
    row[field] = std::move(value);
    return row;
}
// Positions of the CAIXA fields in a Row, matching registers()' order; they also index
// table_.columns.
enum Field { CDFILIAL, CDCAIXA, NMCAIXA, QTVIAS, VRLIMITE, IDATIVO, DSSENHA, DTABERTURA, NMFILIAL };

// An insert has no before row and a delete no after row.
Change update(const Row& before, const Row& after) { return {ChangeOp::Update, before, after}; }
Change insert(const Row& row) { return {ChangeOp::Insert, {}, row}; }
Change remove(const Row& row) { return {ChangeOp::Delete, row, {}}; }

class StoreSaveTest : public db::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) return;
        // A branch the registers belong to, and a sale that keeps register 001 in use.
        db().execute(
            "CREATE TABLE FILIAL (CDFILIAL VARCHAR(4) PRIMARY KEY);"
            "INSERT INTO FILIAL VALUES ('0001');"
            "CREATE TABLE CAIXA (CDFILIAL VARCHAR(4) NOT NULL REFERENCES FILIAL (CDFILIAL), "
            "CDCAIXA VARCHAR(3) NOT NULL, NMCAIXA VARCHAR(30), QTVIAS BIGINT, "
            "VRLIMITE DOUBLE PRECISION, IDATIVO VARCHAR(1) DEFAULT 'S' NOT NULL, "
            "DSSENHA VARCHAR(20), DTABERTURA DATE, PRIMARY KEY (CDFILIAL, CDCAIXA));"
            "CREATE TABLE VENDA (CDFILIAL VARCHAR(4), CDCAIXA VARCHAR(3), NRVENDA BIGINT, "
            "FOREIGN KEY (CDFILIAL, CDCAIXA) REFERENCES CAIXA (CDFILIAL, CDCAIXA))");
        // Seeds through a prepared statement bound by column name so dates and nulls go in as
        // typed Values.
        auto seed = db().prepare(
            "INSERT INTO CAIXA VALUES (:CDFILIAL, :CDCAIXA, :NMCAIXA, :QTVIAS, :VRLIMITE, "
            ":IDATIVO, :DSSENHA, :DTABERTURA)");
        for (const Row& row : {kFirst, kSecond}) {
            // The loop stops before NMFILIAL because CAIXA has no such column; each row rebinds
            // all eight parameters before its step.
            for (std::size_t field = CDFILIAL; field < NMFILIAL; ++field) {
                seed->bind(table_.columns[field].name, row[field]);
            }
            seed->step();
        }
        // The sale keeps register 001 in use, so deleting it breaks the foreign key and the save
        // is refused.
        db().execute("INSERT INTO VENDA VALUES ('0001', '001', 1)");
        // HISTALTERACAO is created from its dictionary definition for this engine, so history()
        // can load it with the same TableDef.
        db().execute(createTableSql(tableDef("HISTALTERACAO"), db().engine()));
    }

    void save(std::vector<Change> changes, db::Connection* connection = nullptr) {
        // Uses the fixture's connection unless another is given; the other-user tests pass their
        // own so the writes go through separate connections.
        saveChanges(connection ? *connection : db(), table_, {table_.fields(), std::move(changes)},
                    kCaller);
    }

    // What the save must be refused with, and the proof that nothing of the call was stored.
    void expectRefused(std::vector<Change> changes, const std::string& message) {
        // The table and history count are taken before the call and compared after it, so a
        // refusal that left part of the call written fails the test.
        const DataPacket before = stored();
        const std::size_t historyBefore = history().rows.size();
        try {
            save(std::move(changes));
            // Reaching this line means nothing was thrown; an exception of another type escapes
            // and fails the test.
            ADD_FAILURE() << "saved; expected: " << message;
        } catch (const SaveRefused& refused) {
            EXPECT_EQ(refused.what(), message);
        }
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(history().rows.size(), historyBefore);
    }

    // Key, column, old and new value of each history row, oldest first.
    std::vector<std::vector<std::string>> historyChanges() {
        const DataPacket rows = history();
        std::vector<std::vector<std::string>> out;
        for (std::size_t row = 0; row < rows.rows.size(); ++row) {
            std::vector<std::string> texts;
            for (const char* field : {"DSCHAVE", "NMCOLUNA", "DSVALORANTERIOR", "DSVALORNOVO"}) {
                texts.push_back(historyText(rows, row, field));
            }
            out.push_back(std::move(texts));
        }
        return out;
    }

    static std::string historyText(const DataPacket& rows, std::size_t row, const char* field) {
        // Reads one history field by name, so the expectations do not depend on HISTALTERACAO's
        // column order.
        return canonicalText(rows.rows[row][std::size_t(rows.fieldIndex(field))]);
    }

    DataPacket history() {
        return loadTable(db(), tableDef("HISTALTERACAO"),
                         "SELECT * FROM HISTALTERACAO ORDER BY NRHISTALTERACAO");
    }

    DataPacket stored() {
        // NMFILIAL is not a CAIXA column, so every stored row has it null.
        return loadTable(db(), table_, "SELECT * FROM CAIXA ORDER BY CDFILIAL, CDCAIXA");
    }

    TableDef table_ = registers();
};

TEST_P(StoreSaveTest, UpdateWritesOnlyWritableStoredColumnsThatChanged) {
    // Another user raises QTVIAS meanwhile; this change leaves QTVIAS as it found it.
    db().execute("UPDATE CAIXA SET QTVIAS = 9 WHERE CDCAIXA = '001'");
    // Another user set QTVIAS to 9 while this change still has 1 before and after; only columns
    // that differ between before and after are written, so the 9 survives. DSSENHA may not be
    // written and NMFILIAL is not stored, so their new values are dropped without a refusal.
    Row changed = with(kFirst, NMCAIXA, text("Caixa da frente"));
    changed = with(changed, DSSENHA, text("roubada"));
    changed = with(changed, NMFILIAL, text("Outra"));
    save({update(kFirst, changed)});

    const DataPacket rows = stored();
    ASSERT_EQ(rows.rows.size(), 2u);
    Row expected = with(kFirst, NMCAIXA, text("Caixa da frente"));
    expected = with(expected, QTVIAS, integer(9));
    expected = with(expected, NMFILIAL, null);  // not selected by the load
    EXPECT_EQ(rows.rows[0], expected);
}

TEST_P(StoreSaveTest, SettingNullIsStoredAndUnchangedNullIsLeftAlone) {
    // Register 001's VRLIMITE and DTABERTURA are cleared and stored as null; register 002's
    // VRLIMITE is null before and after, so it is left alone.
    save(
        {update(kFirst, with(with(kFirst, VRLIMITE, null), DTABERTURA, null)),
         update(kSecond, with(with(kSecond, QTVIAS, integer(3)), DTABERTURA, text("2026-12-12")))});
    const DataPacket rows = stored();
    EXPECT_TRUE(isNull(rows.rows[0][VRLIMITE]));
    EXPECT_TRUE(isNull(rows.rows[0][DTABERTURA]));
    EXPECT_EQ(rows.rows[1][DTABERTURA], text("2026-12-12"));
    EXPECT_EQ(rows.rows[0][QTVIAS], integer(1));
    EXPECT_EQ(rows.rows[1][QTVIAS], integer(3));
    EXPECT_TRUE(isNull(rows.rows[1][VRLIMITE]));
}

TEST_P(StoreSaveTest, SecondChangeOfTheSameRowIsRefusedAndLosesNothing) {
    // The other user saves first on a second connection; the fixture's connection then sends the
    // same before row, whose NMCAIXA "Caixa 1" no longer matches the stored "Primeiro", and gets
    // kChanged.
    const std::unique_ptr<db::Connection> otherUser = database().connect();
    save({update(kFirst, with(kFirst, NMCAIXA, text("Primeiro")))}, otherUser.get());
    expectRefused({update(kFirst, with(kFirst, NMCAIXA, text("Segundo")))}, kChanged);
    EXPECT_EQ(stored().rows[0][NMCAIXA], text("Primeiro"));
    // The conflict is per column written: a change of another column still goes through.
    save({update(kFirst, with(kFirst, QTVIAS, integer(4)))});
    // The later QTVIAS change also had "Caixa 1" as its before NMCAIXA, yet went through: only
    // QTVIAS differed, so only QTVIAS was compared and written.
    EXPECT_EQ(stored().rows[0][NMCAIXA], text("Primeiro"));
    EXPECT_EQ(stored().rows[0][QTVIAS], integer(4));
}

TEST_P(StoreSaveTest, OfTwoUsersSavingTheSameRowAtOnceOnlyOneGoesThrough) {
    // Each round two threads save the same before row with different names on their own
    // connections; one must be stored and the other refused with kChanged, so the two saves'
    // checks and writes must not interleave.
    Row baseline = kFirst;
    for (int round = 0; round < 5; ++round) {
        std::atomic<int> saved{0};
        std::atomic<int> refused{0};
        std::vector<std::thread> users;
        for (const char* user : {"A", "B"}) {
            // The name differs per user and per round so every update really changes NMCAIXA from
            // the baseline.
            const std::string name = "Usuário " + std::string(user) + std::to_string(round);
            users.emplace_back([&, name] {
                const std::unique_ptr<db::Connection> connection = database().connect();
                try {
                    save({update(baseline, with(baseline, NMCAIXA, name))}, connection.get());
                    ++saved;
                } catch (const SaveRefused& refusal) {
                    // A refusal with another text counts as neither, so the two checks below catch
                    // it.
                    if (refusal.what() == kChanged) ++refused;
                }
            });
        }
        for (std::thread& user : users) user.join();
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(refused, 1);
        // baseline is written only after both threads are joined; the next round starts from the
        // winning name so its before row matches what is stored.
        baseline = with(baseline, NMCAIXA, stored().rows[0][NMCAIXA]);
    }
}

TEST_P(StoreSaveTest, SqlLookingTextIsStoredVerbatim) {
    // Text shaped like SQL, named parameters and placeholders must reach NMCAIXA unchanged and
    // leave the table's two rows in place.
    for (const char* hostile : {"'); DROP TABLE CAIXA; --", "x' OR '1'='1", ":CDFILIAL \\ $1 ?"}) {
        // The row is reloaded each time so the before row matches the last stored name.
        const Row before = stored().rows[0];
        save({update(before, with(before, NMCAIXA, text(hostile)))});
        EXPECT_EQ(stored().rows[0][NMCAIXA], text(hostile));
        EXPECT_EQ(stored().rows.size(), 2u);
    }
}

TEST_P(StoreSaveTest, InsertAndDeleteWhereTheTableAllowsThem) {
    // Inserts and deletes are refused unless the table allows them; this test turns both on.
    table_.insertAllowed = table_.deleteAllowed = true;
    // Register 003 has IDATIVO null and a DSSENHA value: the insert leaves IDATIVO to its 'S'
    // default and drops DSSENHA, which the save may not write.
    const Row third{text("0001"), text("003"), text("Novo"), null, null,
                    null,         text("x"),   null,         null};
    save({insert(third), remove(kSecond)});
    const DataPacket rows = stored();
    // One insert and one delete leave two rows, with 003 second in key order.
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[1][CDCAIXA], text("003"));
    EXPECT_EQ(rows.rows[1][IDATIVO], text("S"));  // the column default, not a null
    EXPECT_TRUE(isNull(rows.rows[1][DSSENHA]));   // a column the save may not write
}

TEST_P(StoreSaveTest, InsertLeavesANullKeyToItsDefaultAndRefusesOneWithout) {
    // A single-row table whose key has a fixed default: the screen's new row carries no key.
    db().execute(
        "CREATE TABLE CONTRATO (CDCONTRATO VARCHAR(1) DEFAULT '1' NOT NULL PRIMARY KEY, "
        "TXCONTRATO VARCHAR(100))");
    TableDef contract;
    contract.name = "CONTRATO";
    contract.columns = {{"CDCONTRATO", FieldType::String, 1, false, "'1'", true, false},
                        {"TXCONTRATO", FieldType::String, 100, true, "", true, true}};
    contract.key = {"CDCONTRATO"};
    contract.insertAllowed = true;
    // The new row's key is null, so the insert leaves CDCONTRATO to the column default '1'.
    const ChangeLog newContract{contract.fields(), {insert(Row{null, text("Termo de adesão")})}};

    saveChanges(db(), contract, newContract, kCaller);
    // History records the key the row got from the default, not the null that was sent.
    EXPECT_EQ(historyText(history(), 0, "DSCHAVE"), "1");  // the key the default gave it
    const DataPacket rows = loadTable(db(), contract, "SELECT * FROM CONTRATO");
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0][0], text("1"));
    EXPECT_EQ(rows.rows[0][1], text("Termo de adesão"));
    // A second insert of the same row takes the default '1' again and is refused as an existing
    // key.
    EXPECT_THROW(saveChanges(db(), contract, newContract, kCaller),
                 SaveRefused);  // the key is taken

    table_.insertAllowed = true;
    // CDCAIXA has no default, so a null key on insert is refused by name.
    expectRefused({insert(with(with(kSecond, CDCAIXA, null), NMCAIXA, text("Sem código")))},
                  "O campo CDCAIXA deve ser informado.");
}

struct Refusal {
    const char* what;
    // Sets both insertAllowed and deleteAllowed for the case.
    bool insertAndDelete;
    Change change;
    std::string message;
};

TEST_P(StoreSaveTest, RefusedSaveStoresNoRowOfTheCall) {
    // stale claims register 002 was already renamed, so its before row differs from what is
    // stored; gone has key 0001/404, which no stored row has.
    const Row stale = with(kSecond, NMCAIXA, text("Já mudou"));
    const Row gone = with(with(kSecond, CDCAIXA, text("404")), NMCAIXA, text("x"));
    // The delete of a missing row runs with deletes allowed so it reaches the row check; thirty ç
    // plus '!' make thirty-one characters for a thirty-character column; 2026-02-30 is no day; a
    // key change is refused whether the new key is free or taken; a row of one value is refused as
    // incomplete.
    const Refusal refusals[] = {
        {"third row changed by another user", false,
         update(stale, with(stale, NMCAIXA, text("Meu"))), kChanged},
        {"row deleted by another user", false, update(gone, with(gone, NMCAIXA, text("y"))),
         kDeleted},
        {"delete of a row already deleted", true, remove(gone), kDeleted},
        {"insert on a table that is only edited", false,
         insert(with(kSecond, CDCAIXA, text("003"))),
         "Este cadastro não permite incluir registros."},
        {"delete on a table that is only edited", false, remove(kSecond),
         "Este cadastro não permite excluir registros."},
        {"insert of an existing key", true, insert(kSecond),
         "Já existe um registro com esta chave. Recarregue os dados e tente novamente."},
        {"register of a branch that does not exist", true,
         insert(with(with(kSecond, CDFILIAL, text("0009")), CDCAIXA, text("003"))),
         "Um código informado não está cadastrado."},
        {"delete of a register with sales", true, remove(kFirst),
         "O registro não pode ser excluído porque está em uso em outro cadastro."},
        {"text longer than the column", false,
         update(kSecond, with(kSecond, NMCAIXA, text("çççççççççççççççççççççççççççççç!"))),
         "O campo NMCAIXA aceita no máximo 30 caracteres."},
        {"word in an integer column", false, update(kSecond, with(kSecond, QTVIAS, text("dois"))),
         "O valor do campo QTVIAS é inválido."},
        {"day that does not exist", false,
         update(kSecond, with(kSecond, DTABERTURA, text("2026-02-30"))),
         "O valor do campo DTABERTURA é inválido."},
        {"float that is not a number", false,
         update(kSecond, with(kSecond, VRLIMITE, std::numeric_limits<double>::quiet_NaN())),
         "O valor do campo VRLIMITE é inválido."},
        {"null in a required column", false, update(kSecond, with(kSecond, IDATIVO, null)),
         "O campo IDATIVO deve ser informado."},
        {"key changed to a free one", false,
         update(kSecond, with(with(kSecond, CDCAIXA, text("003")), NMCAIXA, text("Novo"))),
         "A chave do registro não pode ser alterada."},
        {"key changed to another row's", false, update(kSecond, with(kSecond, CDCAIXA, text("001"))),
         "A chave do registro não pode ser alterada."},
        {"row without all fields", false, update(kSecond, Row{text("0001")}),
         "Alterações inválidas: uma linha não traz os valores de todos os campos."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        // Each case sets both flags, so none inherits the previous case's.
        table_.insertAllowed = table_.deleteAllowed = refusal.insertAndDelete;
        // The first two rows are good; the third one spoils the whole call.
        expectRefused({update(kFirst, with(kFirst, NMCAIXA, text("Bom"))),
                       update(kSecond, with(kSecond, QTVIAS, integer(7))), refusal.change},
                      refusal.message);
    }
}

TEST_P(StoreSaveTest, HistoryHasOneRowPerColumnWrittenWithTheCallersContext) {
    table_.insertAllowed = table_.deleteAllowed = true;
    // DTABERTURA is marked secret, so history shows its values as "(alterado)" instead of the
    // dates.
    table_.columns[DTABERTURA].secret = true;
    const Row third{text("0001"), text("003"), text("Novo"),       integer(2), null,
                    null,         null,        text("2026-05-01"), null};
    // QTVIAS gets the float 3.0, VRLIMITE is cleared and DTABERTURA changed, in one call with an
    // insert and a delete; history follows the order of the changes, then of the columns.
    save({update(kFirst, with(with(with(kFirst, QTVIAS, 3.0), VRLIMITE, null), DTABERTURA,
                              text("2026-02-01"))),
          insert(third), remove(kSecond)});

    // kSecond's delete skips VRLIMITE, DSSENHA and DTABERTURA because they are null, leaving five
    // rows for it.
    const std::vector<std::vector<std::string>> expected{
        // The whole float 3.0 is stored, and recorded, as the integer it is.
        {"0001/001", "QTVIAS", "1", "3"},
        {"0001/001", "VRLIMITE", "100.5", ""},
        {"0001/001", "DTABERTURA", "(alterado)", "(alterado)"},
        // An insert: each column it writes that is not null (IDATIVO takes its default).
        {"0001/003", "CDFILIAL", "", "0001"},
        {"0001/003", "CDCAIXA", "", "003"},
        {"0001/003", "NMCAIXA", "", "Novo"},
        {"0001/003", "QTVIAS", "", "2"},
        {"0001/003", "DTABERTURA", "", "(alterado)"},
        // A delete: each stored column that was not null.
        {"0001/002", "CDFILIAL", "0001", ""},
        {"0001/002", "CDCAIXA", "002", ""},
        {"0001/002", "NMCAIXA", "Caixa 2", ""},
        {"0001/002", "QTVIAS", "2", ""},
        {"0001/002", "IDATIVO", "N", ""},
    };
    // The whole list is compared, so order and count both matter.
    EXPECT_EQ(historyChanges(), expected);
    const DataPacket rows = history();
    // The first row's time; every row of the save must carry the same one.
    const std::string savedAt = historyText(rows, 0, "DTHRALTERACAO");
    for (std::size_t row = 0; row < rows.rows.size(); ++row) {
        EXPECT_EQ(historyText(rows, row, "NMTABELA"), "CAIXA");
        EXPECT_EQ(historyText(rows, row, "NMMETODO"), "setCAIXA");
        EXPECT_EQ(historyText(rows, row, "CDOPERADOR"), "000000000007");
        EXPECT_EQ(historyText(rows, row, "NMESTACAO"), "caixa-central");
        EXPECT_EQ(historyText(rows, row, "DTHRALTERACAO"), savedAt);  // one time for the save
    }
    // A row saved unchanged writes no history.
    save({update(third, third)});
    // Updating register 003 with identical before and after adds no history row.
    EXPECT_EQ(history().rows.size(), expected.size());
}

TEST_P(StoreSaveTest, ThirtyAccentedCharactersFitAThirtyCharacterColumn) {
    // As UTF-8, thirty ç are sixty bytes, yet they fit the thirty-character column, while the
    // refusal case's thirty-one characters do not: the limit counts characters, not bytes.
    const std::string thirty = "çççççççççççççççççççççççççççççç";
    save({update(kSecond, with(kSecond, NMCAIXA, thirty))});
    EXPECT_EQ(stored().rows[1][NMCAIXA], Value(thirty));
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreSaveTest, ::testing::ValuesIn(db::testing::allEngines()),
                         db::testing::engineName);

}  // namespace
}  // namespace vnd::server
