/*
 * Checks the notices sent to RecordSetObserver objects: which field, row, state and reload notices
 * each operation sends and in what order. Nested disableControls holds the notices back and merges
 * them until the last enableControls. Observers read the record set from inside a notice and may
 * unregister during one. Recorder logs each notice as a short string, and the local Reader classes
 * read values from inside the notice to check that data is already updated.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gateway/abort.h"
#include "gateway/controls_disabled.h"
#include "gateway/field_value.h"
#include "record_set_fixture.h"

namespace vnd::testing {

namespace {

class Recorder : public RecordSetObserver {
public:
    // Field notices carry the index, so in the branch packet "field:2" is QTDIAS and "field:1" is
    // NMFILIAL.
    void fieldChanged(int field) override { calls.push_back("field:" + std::to_string(field)); }
    void currentRowChanged() override { calls.push_back("row"); }
    void stateChanged() override { calls.push_back("state"); }
    void dataReloaded() override { calls.push_back("reloaded"); }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

// Traced: load sends reloaded and state, next sends row, edit sends state, the setter sends
// field:2, and post sends state only. append, cancel and close each change the row set, so each
// sends reloaded then state.
TEST(RecordSetObservers, HearEachChangeAsItHappens) {
    RecordSet rs;
    Recorder controls;
    rs.addObserver(&controls);
    rs.loadFromPacket(branches());
    rs.next();
    rs.edit();
    rs.field("QTDIAS").setInteger(1);
    rs.post();
    rs.append();
    rs.cancel();
    rs.close();
    // load, next, edit, set, post, append, cancel, close; a reload covers the current row
    EXPECT_EQ(controls.calls,
              (Calls{"reloaded", "state", "row", "state", "field:2", "state", "reloaded", "state",
                     "reloaded", "state", "reloaded", "state"}));
}

// Notices are held until every disable is matched by an enable. Then each kind is sent once, in
// first-seen order, even though both fields changed three times. Enables beyond the count keep
// controls enabled.
TEST(RecordSetObservers, DisabledControlsHearOnceWhenTheLastEnableRuns) {
    RecordSet rs;
    Recorder controls;
    rs.addObserver(&controls);
    rs.loadFromPacket(branches());
    controls.calls.clear();

    rs.disableControls();
    rs.edit();
    rs.disableControls();  // nested, as when a handler calls a routine that disables too
    for (int i = 0; i < 3; ++i) {
        rs.field("QTDIAS").setInteger(i);
        rs.field("NMFILIAL").setString("Nome " + std::to_string(i));
    }
    rs.enableControls();
    EXPECT_TRUE(controls.calls.empty());
    EXPECT_TRUE(rs.controlsDisabled());
    rs.enableControls();
    EXPECT_EQ(controls.calls, (Calls{"state", "field:2", "field:1"}));
    rs.enableControls();  // an extra enable is harmless
    EXPECT_FALSE(rs.controlsDisabled());

    controls.calls.clear();
    {
        ControlsDisabled hold(rs);
        rs.post();
        rs.deleteRow();
        rs.next();
    }
    EXPECT_EQ(controls.calls, (Calls{"reloaded", "state"}));  // rows changed: one full refresh
}

// The reload notice comes after the new rows and the current row are in place, so value(0) reads
// "0001".
TEST(RecordSetObservers, ReadTheNewRowsWhenTheFirstLoadReachesThem) {
    // A control that refreshes itself on a reload reads the current row at once.
    class Reader : public RecordSetObserver {
    public:
        explicit Reader(const RecordSet& rs) : rs_(rs) {}
        void dataReloaded() override { seen = rs_.value(0); }
        Value seen;

    private:
        const RecordSet& rs_;
    };
    RecordSet rs;
    Reader reader(rs);
    rs.addObserver(&reader);
    rs.loadFromPacket(branches());
    EXPECT_EQ(reader.seen, branches().rows[0][0]);
}

// Each case types "0009" and then ends the edit or insert. The last notice must show the stored
// code, which matches the field after the operation, with the state back in Browse. In the
// onNewRecord case the Abort undoes the insert.
TEST(RecordSetObservers, ReadTheStoredRowWhenEditingEnds) {
    // A control that refreshes itself on a row notice must see the stored values, not the
    // typed ones the record set is about to drop.
    class Reader : public RecordSetObserver {
    public:
        explicit Reader(const RecordSet& rs) : rs_(rs) {}
        void currentRowChanged() override { read(); }
        void dataReloaded() override { read(); }
        std::vector<std::string> seen;

    private:
        void read() { seen.push_back(canonicalText(rs_.value(0))); }
        const RecordSet& rs_;
    };
    struct Case {
        const char* what;
        std::function<void(RecordSet&)> run;
    };
    const Case cases[] = {
        {"cancel of an edit",
         [](RecordSet& rs) {
             rs.edit();
             rs.field("CDFILIAL").setString("0009");
             rs.cancel();
         }},
        {"cancel of an insert",
         [](RecordSet& rs) {
             rs.insert();
             rs.field("CDFILIAL").setString("0009");
             rs.cancel();
         }},
        {"delete of an edited row",
         [](RecordSet& rs) {
             rs.edit();
             rs.field("CDFILIAL").setString("0009");
             rs.deleteRow();
         }},
        {"failing new-record handler",
         [](RecordSet& rs) {
             rs.events().onNewRecord = [](RecordSet& r) {
                 r.field("CDFILIAL").setString("0009");
                 throw Abort();
             };
             EXPECT_THROW(rs.insert(), Abort);
         }},
    };
    // The observer is added after the load, so only notices from the case's own operation are
    // read.
    for (const Case& c : cases) {
        RecordSet rs;
        rs.loadFromPacket(branches());
        Reader reader(rs);
        rs.addObserver(&reader);
        c.run(rs);
        ASSERT_FALSE(reader.seen.empty()) << c.what;
        EXPECT_NE(reader.seen.back(), "0009") << c.what;
        EXPECT_EQ(reader.seen.back(), rs.field("CDFILIAL").asString()) << c.what;
        EXPECT_EQ(rs.state(), RecordSetState::Browse) << c.what;
    }
}

// ControlsDisabled re-enables when it is destroyed, so leaving the block by exception still sends
// the held field:2 and leaves controls enabled.
TEST(RecordSetObservers, AGuardReleasesTheControlsWhenAHandlerAborts) {
    RecordSet rs;
    Recorder controls;
    rs.addObserver(&controls);
    rs.loadFromPacket(branches());
    rs.edit();
    controls.calls.clear();
    try {
        ControlsDisabled hold(rs);
        rs.field("QTDIAS").setInteger(5);
        throw Abort();
    } catch (const Abort&) {
    }
    EXPECT_FALSE(rs.controlsDisabled());
    EXPECT_EQ(controls.calls, (Calls{"field:2"}));
}

// During edit's state notice, leaver removes itself and the observer added after it. removed then
// gets no state notice, so a removal takes effect within the same round. Both observers still got
// load's reload notice.
TEST(RecordSetObservers, AnObserverMayRemoveItselfOrAnotherWhileNotified) {
    RecordSet rs;
    struct Leaver : Recorder {
        RecordSet* set = nullptr;
        RecordSetObserver* other = nullptr;
        void stateChanged() override {
            Recorder::stateChanged();
            set->removeObserver(this);
            set->removeObserver(other);
        }
    };
    Leaver leaver;
    Recorder removed;
    leaver.set = &rs;
    leaver.other = &removed;
    rs.addObserver(&leaver);
    rs.addObserver(&removed);
    rs.loadFromPacket(branches());
    rs.edit();
    EXPECT_EQ(leaver.calls, (Calls{"reloaded", "state"}));
    EXPECT_EQ(removed.calls, (Calls{"reloaded"}));
}

}  // namespace vnd::testing
