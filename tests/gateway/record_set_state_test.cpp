/*
 * Checks the Inactive, Browse, Edit and Insert states. It covers refused operations that must
 * change nothing, the refusal text, the moves between states, and the order of event handlers and
 * state notices. It also covers exceptions thrown from before-handlers, onNewRecord and afterPost,
 * and the list of handlers on one event. The table-driven tests use a fresh record set per case.
 * They compare EventRecorder's log, or the state, current row and pending change count captured
 * before the action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "gateway/abort.h"
#include "gateway/record_set_error.h"
#include "record_set_fixture.h"

namespace vnd::testing {

using Calls = std::vector<std::string>;

// Each case prepares a record set, then expects its action to throw RecordSetError. The state,
// current row and pending count must be unchanged, for example moveTo(3) on rows 0 to 2, or
// merging while an edit is open.
TEST(RecordSetState, RefusedTransitionsThrowAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(RecordSet&)> setup;
        std::function<void(RecordSet&)> action;
    };
    auto load = [](RecordSet& rs) { rs.loadFromPacket(branches()); };
    auto loadEmpty = [](RecordSet& rs) {
        DataPacket p = branches();
        p.rows.clear();
        rs.loadFromPacket(p);
    };
    auto editing = [](RecordSet& rs) {
        rs.loadFromPacket(branches());
        rs.edit();
        rs.field("NMFILIAL").setString("Nova");
    };
    const Case cases[] = {
        {"edit on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.edit(); }},
        {"insert on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.insert(); }},
        {"delete on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.deleteRow(); }},
        {"post on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.post(); }},
        {"next on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.next(); }},
        {"read on inactive", [](RecordSet&) {}, [](RecordSet& rs) { rs.value(0); }},
        {"post in browse", load, [](RecordSet& rs) { rs.post(); }},
        {"setter in browse", load, [](RecordSet& rs) { rs.field("QTDIAS").setInteger(1); }},
        {"edit on empty", loadEmpty, [](RecordSet& rs) { rs.edit(); }},
        {"delete on empty", loadEmpty, [](RecordSet& rs) { rs.deleteRow(); }},
        {"move past the end", load, [](RecordSet& rs) { rs.moveTo(3); }},
        {"unknown field", load, [](RecordSet& rs) { rs.field("CDCAIXA"); }},
        {"merge while editing", editing, [](RecordSet& rs) { rs.mergeChangeLog(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name given here is the one that refusal messages quote (next test).
        RecordSet rs("cdsFILIAL");
        c.setup(rs);
        const RecordSetState before = rs.state();
        const int row = rs.currentRow();
        const int pending = rs.pendingChangeCount();
        EXPECT_THROW(c.action(rs), RecordSetError);
        EXPECT_EQ(rs.state(), before);
        EXPECT_EQ(rs.currentRow(), row);
        EXPECT_EQ(rs.pendingChangeCount(), pending);
    }
}

// For an Inactive record set the message names it and says it is closed.
TEST(RecordSetState, RefusalTextNamesTheRecordSetAndTheState) {
    RecordSet rs("cdsPARAVEND");
    try {
        rs.edit();
        FAIL() << "edit on a closed record set was accepted";
    } catch (const RecordSetError& e) {
        EXPECT_STREQ(e.what(),
                     "Não é possível alterar: o conjunto de dados cdsPARAVEND está fechado.");
    }
}

// edit while editing and cancel in Browse do nothing rather than throw, unlike post in Browse.
// append puts the new row at the end, index 3 of 4. close drops the rows and the pending changes.
TEST(RecordSetState, OperationsMoveThroughTheStates) {
    RecordSet rs;
    EXPECT_EQ(rs.state(), RecordSetState::Inactive);
    rs.loadFromPacket(branches());
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    EXPECT_EQ(rs.currentRow(), 0);
    rs.edit();
    EXPECT_EQ(rs.state(), RecordSetState::Edit);
    rs.edit();  // already editing: nothing happens
    EXPECT_EQ(rs.state(), RecordSetState::Edit);
    rs.cancel();
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    rs.cancel();  // outside an edit: nothing happens
    rs.append();
    EXPECT_EQ(rs.state(), RecordSetState::Insert);
    EXPECT_EQ(rs.currentRow(), 3);
    EXPECT_EQ(rs.rowCount(), 4);
    rs.field("CDFILIAL").setString("0004");
    rs.post();
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    rs.close();
    EXPECT_EQ(rs.state(), RecordSetState::Inactive);
    EXPECT_EQ(rs.rowCount(), 0);
    EXPECT_EQ(rs.pendingChangeCount(), 0);
}

// Each before-handler runs ahead of its state notice, and each after-handler runs after it. insert
// and delete are wrapped in scroll events because the current row moves. Scrolling while editing
// posts first. Deleting while editing leaves Edit without any post or cancel events, and a load
// sends only afterScroll.
TEST(RecordSetState, EventsRunInDatasetOrder) {
    struct Case {
        const char* name;
        std::function<void(RecordSet&)> prepare;
        std::function<void(RecordSet&)> operation;
        Calls expected;
    };
    auto nothing = [](RecordSet&) {};
    auto editName = [](RecordSet& rs) {
        rs.edit();
        rs.field("NMFILIAL").setString("Nova");
    };
    const Case cases[] = {
        {"edit",
         nothing,
         [](RecordSet& rs) { rs.edit(); },
         {"beforeEdit", "state:Edit", "afterEdit"}},
        {"post",
         editName,
         [](RecordSet& rs) { rs.post(); },
         {"beforePost", "state:Browse", "afterPost"}},
        {"cancel",
         editName,
         [](RecordSet& rs) { rs.cancel(); },
         {"beforeCancel", "state:Browse", "afterCancel"}},
        {"insert",
         nothing,
         [](RecordSet& rs) { rs.insert(); },
         {"beforeInsert", "beforeScroll", "state:Insert", "onNewRecord", "afterInsert",
          "afterScroll"}},
        {"delete",
         nothing,
         [](RecordSet& rs) { rs.deleteRow(); },
         {"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}},
        {"scroll", nothing, [](RecordSet& rs) { rs.next(); }, {"beforeScroll", "afterScroll"}},
        {"scroll while editing posts first",
         editName,
         [](RecordSet& rs) { rs.next(); },
         {"beforePost", "state:Browse", "afterPost", "beforeScroll", "afterScroll"}},
        {"delete while editing",
         editName,
         [](RecordSet& rs) { rs.deleteRow(); },
         {"beforeDelete", "beforeScroll", "state:Browse", "afterDelete", "afterScroll"}},
        {"load", nothing, [](RecordSet& rs) { rs.loadFromPacket(branches()); }, {"afterScroll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordSet rs;
        rs.loadFromPacket(branches());
        c.prepare(rs);
        // Built after prepare, so only the operation's calls are logged and no handler is already
        // set.
        EventRecorder recorder(rs);
        c.operation(rs);
        EXPECT_EQ(recorder.calls, c.expected);
    }
}

// An Abort from a before-handler stops the operation. edit stays in Browse, post keeps Edit with
// the typed value and logs nothing, append adds no row, delete removes none, and last stays on row
// 0. The handler is cleared before later steps, because it would abort them too.
TEST(RecordSetState, AbortInABeforeHandlerLeavesEverythingAsItWas) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    auto abort = [](RecordSet&) { throw Abort(); };

    rs.events().beforeEdit = abort;
    EXPECT_THROW(rs.edit(), Abort);
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    rs.events().beforeEdit = nullptr;

    rs.edit();
    rs.field("NMFILIAL").setString("Recusada");
    rs.events().beforePost = abort;
    EXPECT_THROW(rs.post(), Abort);
    EXPECT_EQ(rs.state(), RecordSetState::Edit);  // the typed value stays for correction
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Recusada");
    EXPECT_EQ(rs.pendingChangeCount(), 0);
    rs.events().beforePost = nullptr;
    rs.cancel();

    rs.events().beforeInsert = abort;
    EXPECT_THROW(rs.append(), Abort);
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.state(), RecordSetState::Browse);

    rs.events().beforeDelete = abort;
    EXPECT_THROW(rs.deleteRow(), Abort);
    EXPECT_EQ(rs.rowCount(), 3);

    rs.events().beforeScroll = abort;
    EXPECT_THROW(rs.last(), Abort);
    EXPECT_EQ(rs.currentRow(), 0);
}

// onNewRecord runs with the new row in Insert state. When it throws, the row is removed, the state
// returns to Browse, the cursor returns to row 1 ("0002"), and the exception reaches the caller.
TEST(RecordSetState, FailingNewRecordHandlerUndoesTheInsert) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    rs.moveTo(1);
    rs.events().onNewRecord = [](RecordSet& r) {
        r.field("CDFILIAL").setString("0009");
        throw Abort();
    };
    EXPECT_THROW(rs.insert(), Abort);
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.field("CDFILIAL").asString(), "0002");
}

// Values set by onNewRecord count as defaults, not as typing.
TEST(RecordSetState, LeavingAnUntouchedNewRowDropsIt) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    rs.events().onNewRecord = [](RecordSet& r) { r.field("QTDIAS").setInteger(10); };
    rs.append();
    rs.first();  // only the defaults of the new row: nothing typed, so nothing to keep
    EXPECT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.pendingChangeCount(), 0);
}

// afterPost runs after the row is stored and logged, so its exception leaves Browse, the new value
// and one pending change. The next post logs a second change, the handler sees both, and
// mergeChangeLog clears them.
TEST(RecordSetState, AFailedSaveInAfterPostLeavesTheRowPostedAndPending) {
    struct ServerRefused : std::runtime_error {
        ServerRefused() : std::runtime_error("recusado") {}
    };
    RecordSet rs;
    rs.loadFromPacket(branches());
    int saves = 0;
    rs.events().afterPost = [&](RecordSet&) {
        ++saves;
        throw ServerRefused();
    };
    rs.edit();
    rs.field("NMFILIAL").setString("Primeira");
    EXPECT_THROW(rs.post(), ServerRefused);
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Primeira");
    EXPECT_EQ(rs.pendingChangeCount(), 1);

    // Cleared first, because assigning over a set handler throws std::logic_error.
    rs.events().afterPost = nullptr;
    rs.events().afterPost = [&](RecordSet& r) {
        ++saves;
        EXPECT_EQ(r.changeLog().changes.size(), 2u);  // the refused change goes again
        r.mergeChangeLog();
    };
    rs.next();
    rs.edit();
    rs.field("NMFILIAL").setString("Segunda");
    rs.post();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(rs.pendingChangeCount(), 0);
}

// A reload in afterPost replaces the rows and clears the pending changes, leaving one row, on row
// 0. A close in afterDelete stops the afterScroll. A handler may clear its own event while it
// runs.
TEST(RecordSetState, AfterPostAndAfterDeleteHandlersMayReloadOrCloseTheRecordSet) {
    DataPacket reloaded = branches();
    reloaded.rows.resize(1);
    reloaded.rows[0][1] = text("Do servidor");

    RecordSet rs;
    rs.loadFromPacket(branches());
    rs.events().afterPost = [&](RecordSet& r) { r.loadFromPacket(reloaded); };
    rs.moveTo(2);
    rs.edit();
    rs.field("NMFILIAL").setString("Local");
    rs.post();
    EXPECT_EQ(rs.state(), RecordSetState::Browse);
    EXPECT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.currentRow(), 0);
    EXPECT_EQ(rs.field("NMFILIAL").asString(), "Do servidor");
    EXPECT_EQ(rs.pendingChangeCount(), 0);

    int scrolls = 0;
    rs.loadFromPacket(branches());
    rs.events().afterDelete = [](RecordSet& r) { r.close(); };
    rs.events().afterScroll = [&](RecordSet&) { ++scrolls; };
    rs.last();
    scrolls = 0;
    rs.deleteRow();
    EXPECT_EQ(rs.state(), RecordSetState::Inactive);
    EXPECT_EQ(scrolls, 0);  // the closed record set gets no after-scroll of the old rows

    rs.loadFromPacket(branches());
    rs.events().afterPost = nullptr;
    rs.events().afterPost = [](RecordSet& r) { r.events().afterPost = nullptr; };
    rs.edit();
    rs.field("QTDIAS").setInteger(1);
    rs.post();  // the handler removed itself while running
    EXPECT_FALSE(rs.events().afterPost);
}

// add appends handlers that run in the order they were added. Assignment throws std::logic_error
// while handlers exist, and assigning nullptr clears them all. A handler that closes the record
// set keeps the ones after it from running.
TEST(RecordSetState, HandlersOfAnEventRunInOrderAndNoneIsReplacedSilently) {
    RecordSet rs;
    rs.loadFromPacket(branches());
    std::vector<std::string> calls;
    rs.events().afterPost.add([&](RecordSet&) { calls.push_back("saving"); });
    rs.events().afterPost.add([&](RecordSet&) { calls.push_back("tab"); });
    EXPECT_THROW(rs.events().afterPost = [&](RecordSet&) { calls.push_back("other"); },
                 std::logic_error);
    rs.edit();
    rs.post();
    EXPECT_EQ(calls, (std::vector<std::string>{"saving", "tab"}));

    // A handler that closes the record set ends the operation: the next one does not run.
    calls.clear();
    rs.events().afterPost = nullptr;
    rs.events().afterPost.add([](RecordSet& r) { r.close(); });
    rs.events().afterPost.add([&](RecordSet&) { calls.push_back("after close"); });
    rs.loadFromPacket(branches());
    rs.edit();
    rs.post();
    EXPECT_EQ(rs.state(), RecordSetState::Inactive);
    EXPECT_TRUE(calls.empty());
}

}  // namespace vnd::testing
