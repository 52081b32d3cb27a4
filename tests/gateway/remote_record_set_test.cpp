/*
 * Tests loadRecordSet and saveRecordSet, which carry a RecordSet's contents over a
 * RemoteConnection to a scripted peer. A load fills the set from a packet result. A save sends the
 * set's pending change log, then any extra arguments, and on success merges so nothing stays
 * pending. Each round trip is wrapped in the WaitIndicator, and RecordingWait logs it so the tests
 * can check the indicator is shown and hidden even when a call fails. Some tests also save and
 * reload from the set's afterPost handler, so a failure there surfaces through post().
 */
#include "gateway/remote_record_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gateway/packet_json.h"
#include "gateway/remote_errors.h"
#include "remote_peer.h"

namespace vnd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Records each indicator call as text so that whole sequences can be compared with ElementsAre.
class RecordingWait : public WaitIndicator {
public:
    void show(int kind) override { events.push_back("show " + std::to_string(kind)); }
    void hide() override { events.push_back("hide"); }
    std::vector<std::string> events;
};

const std::vector<FieldDef> kFields = {{"CDFILIAL", FieldType::String, 4},
                                       {"NMFILIAL", FieldType::String, 40}};

DataPacket branches() {
    return {kFields,
            {{std::string("0001"), std::string("Matriz")},
             {std::string("0002"), std::string("São João")}}};
}

std::string answerWith(const DataPacket& packet) {
    return R"({"ok":true,"result":)" + toJson(packet) + R"(,"refs":[]})";
}
const std::string kSaved = R"({"ok":true,"result":null,"refs":[]})";
const std::string kRefused = R"({"ok":false,"error":"Outro usuário alterou o registro."})";

// Builds an update Change whose old and new rows share the code and differ only in the name.
Change update(const char* code, const char* from, const char* to) {
    return {ChangeOp::Update,
            {std::string(code), std::string(from)},
            {std::string(code), std::string(to)}};
}

class RemoteRecordSetTest : public ::testing::Test {
protected:
    // peer is declared before connection, so its port is valid here.
    RemoteRecordSetTest() : connection("vnd08600.rdmParGEral", "127.0.0.1", peer.port(), "t") {
        connection.connect();
    }

    // Clears the recorded events after loading, so later assertions see only the step under test.
    void loadBranches() {
        peer.answer(answerWith(branches()));
        loadRecordSet(connection, "getPARAVEND", {"0001"}, set, wait);
        wait.events.clear();
    }
    // post() fires afterPost, which some tests use to save. Any exception from that handler
    // therefore comes out of rename().
    void rename(int row, const char* name) {
        set.moveTo(row);
        set.edit();
        set.field("NMFILIAL").setString(name);
        set.post();
    }
    std::string lastBody() const { return peer.requests().back().body; }

    testing::RemotePeer peer;
    RemoteConnection connection;
    RecordSet set{"cdsPARAVEND"};
    RecordingWait wait;
};

TEST_F(RemoteRecordSetTest, LoadFillsTheRecordSetInsideTheWaitIndicator) {
    peer.answer(answerWith(branches()));
    loadRecordSet(connection, "getPARAVEND", {"0001"}, set, wait);
    EXPECT_EQ(set.state(), RecordSetState::Browse);
    EXPECT_EQ(set.toPacket(), branches());
    EXPECT_EQ(set.pendingChangeCount(), 0);
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide"));
    EXPECT_EQ(peer.requests().back().path, "/rdm/vnd08600.rdmParGEral/getPARAVEND");
    EXPECT_EQ(lastBody(), R"({"args":["0001"]})");
}

// Three bad answers: a refusal, a null result that is not a packet, and malformed JSON. Each
// throws a std::runtime_error, and the never-loaded set stays Inactive. The later refusal shows
// that a failed reload also keeps the previously loaded rows.
TEST_F(RemoteRecordSetTest, FailedLoadLeavesTheRecordSetAsItWas) {
    peer.answer(R"({"ok":false,"error":"Filial não cadastrada."})");
    peer.answer(R"({"ok":true,"result":null,"refs":[]})");
    peer.answer("{", 200);
    for (int attempt = 0; attempt < 3; ++attempt) {
        EXPECT_THROW(loadRecordSet(connection, "getPARAVEND", {"0009"}, set, wait),
                     std::runtime_error);
        EXPECT_EQ(set.state(), RecordSetState::Inactive);
    }
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide", "show 1", "hide", "show 1", "hide"));

    loadBranches();
    peer.answer(kRefused);
    EXPECT_THROW(loadRecordSet(connection, "getPARAVEND", {"0002"}, set, wait), ServerError);
    EXPECT_EQ(set.toPacket(), branches());
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide"));
}

// An edit posted with no change leaves nothing pending. The save then returns false, sends no
// request and never shows the indicator.
TEST_F(RemoteRecordSetTest, NothingPendingSendsNothing) {
    loadBranches();
    set.edit();
    set.post();
    EXPECT_FALSE(saveRecordSet(connection, "setPARAVEND", set, {}, wait));
    EXPECT_EQ(peer.requests().size(), 1u);  // the load only
    EXPECT_TRUE(wait.events.empty());
}

TEST_F(RemoteRecordSetTest, SaveSendsTheChangeLogThenTheExtraArgumentsAndMerges) {
    loadBranches();
    rename(1, "Filial Centro");
    peer.answer(kSaved);
    // The extra arguments follow the change log in the args array, and the successful save clears
    // the pending count.
    EXPECT_TRUE(saveRecordSet(connection, "setLOJA", set, {true, false}, wait));

    const ChangeLog sent{kFields, {update("0002", "São João", "Filial Centro")}};
    EXPECT_EQ(lastBody(), R"({"args":[)" + toJson(sent) + ",true,false]}");
    EXPECT_EQ(set.pendingChangeCount(), 0);
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide"));
}

// The refused save throws out of post(), yet the row stays posted in Browse with its new value and
// one pending change. The next successful save then sends both updates in order.
TEST_F(RemoteRecordSetTest, RefusedSaveKeepsThePostedRowAndSendsItAgainWithTheNextChange) {
    set.events().afterPost = [&](RecordSet& rs) {
        saveRecordSet(connection, "setPARAVEND", rs, {}, wait);
    };
    loadBranches();
    peer.answer(kRefused);
    EXPECT_THAT([&] { rename(0, "Matriz Nova"); },
                ThrowsMessage<ServerError>("Outro usuário alterou o registro."));
    EXPECT_EQ(set.state(), RecordSetState::Browse);
    EXPECT_EQ(set.field("NMFILIAL").asString(), "Matriz Nova");
    EXPECT_EQ(set.pendingChangeCount(), 1);
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide"));

    peer.answer(kSaved);
    rename(1, "Filial Centro");
    const ChangeLog both{
        kFields,
        {update("0001", "Matriz", "Matriz Nova"), update("0002", "São João", "Filial Centro")}};
    EXPECT_EQ(lastBody(), R"({"args":[)" + toJson(both) + "]}");
    EXPECT_EQ(set.pendingChangeCount(), 0);
}

TEST_F(RemoteRecordSetTest, SaveWithoutMergeKeepsTheLogWhenLoggingIsOff) {
    loadBranches();
    rename(0, "Matriz Nova");
    // With logging off, the save still succeeds, but the log is not merged and the change stays
    // pending.
    set.setLogChanges(false);
    peer.answer(kSaved);
    EXPECT_TRUE(saveRecordSet(connection, "setPARAVEND", set, {}, wait));
    EXPECT_EQ(set.pendingChangeCount(), 1);
}

// The answers are queued in call order, save first and reload second. The set ends with the
// server's rows, and the indicator shows and hides twice.
TEST_F(RemoteRecordSetTest, AfterPostMaySaveAndReloadTheSameRecordSet) {
    set.events().afterPost = [&](RecordSet& rs) {
        if (saveRecordSet(connection, "setCAIXA", rs, {}, wait)) {
            loadRecordSet(connection, "getCAIXA", {"0001"}, rs, wait);
        }
    };
    loadBranches();
    DataPacket reloaded = branches();
    reloaded.rows[0][1] = std::string("Matriz (servidor)");
    peer.answer(kSaved);
    peer.answer(answerWith(reloaded));
    rename(0, "Matriz Nova");
    EXPECT_EQ(set.toPacket(), reloaded);
    EXPECT_EQ(set.pendingChangeCount(), 0);
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide", "show 1", "hide"));
}

TEST_F(RemoteRecordSetTest, LostServerDuringSaveKeepsTheChangePending) {
    loadBranches();
    rename(0, "Matriz Nova");
    // Stopping the peer makes the save fail as a transport error. The change remains pending so it
    // can be sent again.
    peer.stop();
    EXPECT_THAT([&] { saveRecordSet(connection, "setPARAVEND", set, {}, wait); },
                ThrowsMessage<ConnectionError>(HasSubstr("Falha na chamada de \"setPARAVEND\"")));
    EXPECT_EQ(set.pendingChangeCount(), 1);
    EXPECT_THAT(wait.events, ElementsAre("show 1", "hide"));
}

}  // namespace
}  // namespace vnd
