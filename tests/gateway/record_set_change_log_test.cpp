/*
 * Tests how a record set tracks edits, inserts and deletes against the rows it loaded, and reports
 * their net effect as a change log. Each test loads the fixture's branches() packet (three rows of
 * five fields), applies steps, and then compares changeLog(), pendingChangeCount() and the
 * content. It also covers mergeChangeLog making the current content the new baseline,
 * cancelUpdates returning to it, logging switched off, and a bad packet being refused without
 * touching what is loaded.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gateway/record_set_error.h"
#include "record_set_fixture.h"

namespace vnd::testing {

namespace {

// Copies of the three loaded rows, named by their NMFILIAL values: Matriz, Centro and Praia.
const Row matriz = branches().rows[0];
const Row centro = branches().rows[1];
const Row praia = branches().rows[2];

// Returns a copy with one field replaced. Field 0 is CDFILIAL, 1 is NMFILIAL and 2 is QTDIAS, as
// the cases below use them.
Row with(Row row, int field, Value value) {
    row[std::size_t(field)] = std::move(value);
    return row;
}

// Makes one complete, posted edit of a row's name, leaving that row current.
void setName(RecordSet& rs, int row, const char* name) {
    rs.moveTo(row);
    rs.edit();
    rs.field("NMFILIAL").setString(name);
    rs.post();
}

// Fields other than the code and the name stay null, which matches nova.
void appendBranch(RecordSet& rs, const char* code) {
    rs.append();
    rs.field("CDFILIAL").setString(code);
    rs.field("NMFILIAL").setString("Nova");
    rs.post();
}

// The values of a row appended with code "0009".
const Row nova = {text("0009"), text("Nova"), Value{}, Value{}, Value{}};

}  // namespace

TEST(RecordSetChangeLog, SequencesOfChangesGiveTheirNetEffect) {
    struct Case {
        const char* name;
        std::function<void(RecordSet&)> steps;
        std::vector<Change> expected;
    };
    const Case cases[] = {
        {"insert", [](RecordSet& rs) { appendBranch(rs, "0009"); }, {{ChangeOp::Insert, {}, nova}}},
        {"modified twice keeps the first old values",
         [](RecordSet& rs) {
             setName(rs, 1, "Primeira");
             setName(rs, 1, "Segunda");
         },
         {{ChangeOp::Update, centro, with(centro, 1, text("Segunda"))}}},
        {"delete",
         [](RecordSet& rs) {
             rs.moveTo(2);
             rs.deleteRow();
         },
         {{ChangeOp::Delete, praia, {}}}},
        {"inserted then deleted leaves no trace",
         [](RecordSet& rs) {
             appendBranch(rs, "0009");
             rs.deleteRow();
         },
         {}},
        {"inserted then modified stays an insert",
         [](RecordSet& rs) {
             // The appended row follows the three loaded ones, so it is row 3.
             appendBranch(rs, "0009");
             setName(rs, 3, "Outra");
         },
         {{ChangeOp::Insert, {}, with(nova, 1, text("Outra"))}}},
        {"modified then deleted deletes the original row",
         [](RecordSet& rs) {
             setName(rs, 0, "Alterada");
             // setName left row 0 current, so this deletes it; the delete carries the loaded
             // values, not the edited ones.
             rs.deleteRow();
         },
         {{ChangeOp::Delete, matriz, {}}}},
        {"edited back to the original leaves no change",
         [](RecordSet& rs) {
             setName(rs, 0, "Alterada");
             setName(rs, 0, "Matriz");
         },
         {}},
        {"confirming an untouched edit logs nothing",
         [](RecordSet& rs) {
             // After a load row 0 is current; posting without a change must compare equal to the
             // original and log nothing.
             rs.edit();
             rs.post();
         },
         {}},
        {"set to null is a change",
         [](RecordSet& rs) {
             // Row 0 is current after the load, so the change is to Matriz.
             rs.edit();
             rs.field("QTDIAS").setNull();
             rs.post();
         },
         {{ChangeOp::Update, matriz, with(matriz, 2, Value{})}}},
        {"changes come out in the order each row first changed",
         [](RecordSet& rs) {
             setName(rs, 2, "Primeiro");
             rs.moveTo(0);
             rs.deleteRow();
             appendBranch(rs, "0001");  // same key as the deleted row: must follow its delete
             setName(rs, 1, "Praia de novo");
         },
         {{ChangeOp::Update, praia, with(praia, 1, text("Praia de novo"))},
          {ChangeOp::Delete, matriz, {}},
          {ChangeOp::Insert, {}, with(nova, 0, text("0001"))}}},
    };
    // Each case starts from a fresh record set, so no change carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordSet rs;
        rs.loadFromPacket(branches());
        c.steps(rs);
        ChangeLog log = rs.changeLog();
        EXPECT_EQ(log.fields, branches().fields);
        EXPECT_EQ(log.changes, c.expected);
        // The pending count equals the number of net changes, not the number of steps taken.
        EXPECT_EQ(rs.pendingChangeCount(), int(c.expected.size()));
    }
}

TEST(RecordSetChangeLog, MergeMakesTheCurrentContentTheBaseline) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 0, "Salva");
    rs.moveTo(2);
    rs.deleteRow();
    // After the merge, the edited and deleted rows are the new baseline.
    rs.mergeChangeLog();
    EXPECT_EQ(rs.pendingChangeCount(), 0);
    EXPECT_TRUE(rs.changeLog().empty());

    setName(rs, 0, "Depois");
    const Row merged = with(matriz, 1, text("Salva"));
    // The next update's old values are the merged row, with the name "Salva", not the loaded one.
    EXPECT_EQ(rs.changeLog().changes,
              (std::vector<Change>{{ChangeOp::Update, merged, with(merged, 1, text("Depois"))}}));
    rs.cancelUpdates();
    // The cancel undoes only the change made after the merge, and Praia, deleted before the merge,
    // stays gone.
    EXPECT_EQ(rs.toPacket().rows, (std::vector<Row>{merged, centro}));
}

TEST(RecordSetChangeLog, CancelUpdatesRestoresTheBaselineInItsOrder) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 1, "Alterada");
    rs.moveTo(0);
    rs.deleteRow();
    appendBranch(rs, "0009");
    rs.moveTo(1);
    rs.deleteRow();  // the original last row
    rs.edit();
    rs.field("NMFILIAL").setString("Em edição");

    // The cancel also discards the unposted edit and returns to Browse. The loaded rows come back
    // in their loaded order, despite the deletes and the insert.
    rs.cancelUpdates();
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    EXPECT_EQ(rs.pendingChangeCount(), 0);
    EXPECT_EQ(rs.toPacket(), branches());
}

TEST(RecordSetChangeLog, WithLoggingOffChangesApplyWithoutEnteringTheLog) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 0, "Registrada");
    // With logging off, changes still apply to the content but are not recorded.
    rs.setLogChanges(false);
    setName(rs, 1, "Sem registro");
    appendBranch(rs, "0009");
    rs.moveTo(2);
    rs.deleteRow();
    rs.setLogChanges(true);

    EXPECT_EQ(rs.pendingChangeCount(), 1);
    EXPECT_EQ(rs.changeLog().changes.size(), 1u);
    // Praia was the current row at index 2 and was deleted; the appended row keeps its place after
    // it.
    EXPECT_EQ(column(rs, "NMFILIAL"),
              (std::vector<std::string>{"Registrada", "Sem registro", "Nova"}));
    rs.cancelUpdates();  // only the logged change is undone
    EXPECT_EQ(column(rs, "NMFILIAL"), (std::vector<std::string>{"Matriz", "Sem registro", "Nova"}));
}

TEST(RecordSetChangeLog, UnsentChangesAccumulateAndCancelNeverTouchesTheLog) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 0, "Primeira");  // imagine the save failed: the change stays pending
    rs.edit();
    rs.field("NMFILIAL").setString("Desistiu");
    // cancel discards only the open edit; the earlier posted change stays in the log.
    rs.cancel();
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Primeira");
    setName(rs, 1, "Segunda");
    EXPECT_EQ(rs.pendingChangeCount(), 2);
    EXPECT_EQ(rs.changeLog().changes.size(), 2u);
}

TEST(RecordSetChangeLog, LoadAndToPacketRoundTripAndLoadEmptiesTheLog) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 0, "Pendente");
    // A new load replaces the content and drops every pending change.
    rs.loadFromPacket(branches());
    EXPECT_EQ(rs.pendingChangeCount(), 0);
    EXPECT_EQ(rs.toPacket(), branches());
}

TEST(RecordSetChangeLog, AMalformedPacketIsRefusedAndTheContentStays) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    setName(rs, 0, "Pendente");

    // Three faults: a five-character code in a size-4 field, a row one value short, and an
    // impossible date in field 4.
    DataPacket tooLong = branches();
    tooLong.rows[2][0] = text("00003");
    DataPacket shortRow = branches();
    shortRow.rows[1].pop_back();
    DataPacket badDate = branches();
    badDate.rows[0][4] = text("2026-02-30");
    for (const DataPacket& bad : {tooLong, shortRow, badDate}) {
        // Each refusal leaves the pending edit and the content as they were.
        EXPECT_THROW(rs.loadFromPacket(bad), RecordSetError);
        EXPECT_EQ(rs.pendingChangeCount(), 1);
        EXPECT_EQ(column(rs, "NMFILIAL"),
                  (std::vector<std::string>{"Pendente", "Centro", "Praia"}));
    }
}

}  // namespace vnd::testing
