// Row rules that know their row and who saves it, on the screen: the rule runner gives them the
// host's operator and branch, and tells a row being inserted (or inserted and not saved yet)
// from a stored one, numbering new rows as the server numbers the inserts of the next save.
// The server decides the same cases alike (tests/server/row_rules_session_test.cpp).

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "framework/controls/screen_rules.h"
#include "framework/core/dialogs.h"
#include "framework/core/host_values.h"
#include "framework/core/scripted_dialogs.h"
#include "gateway/abort.h"
#include "gateway/record_set.h"
#include "offscreen_application.h"
#include "tests/support/order_ticket_rules.h"

namespace vnd::fw {
namespace {

using vnd::testing::kSessionBranch;
using vnd::testing::kSessionOperator;
using vnd::testing::TicketRow;

class RuleSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousHost_ = hostValues();
        HostValues values = previousHost_;
        values.operatorCode = QString::fromStdString(kSessionOperator);
        values.branchCode = QString::fromStdString(kSessionBranch);
        setHostValues(values);
        previousDialogs_ = setDialogs(dialogs_);
    }
    void TearDown() override {
        setDialogs(previousDialogs_);
        setHostValues(previousHost_);
    }

    // Opens the record set with the stored row, if any (key 0001).
    void open(const std::optional<TicketRow>& stored) {
        DataPacket packet{vnd::testing::ticketFields(), {}};
        if (stored) packet.rows.push_back(row("0001", *stored));
        tickets_.loadFromPacket(packet);
    }

    static Row row(const std::string& key, const TicketRow& values) {
        const auto text = [](const std::string& s) { return s.empty() ? Value{} : Value{s}; };
        return {key, text(values.ticket), text(values.operatorCode), text(values.observation)};
    }

    void type(const Row& values) {
        for (int field = 0; field < tickets_.fieldCount(); ++field) {
            tickets_.setValue(field, values[std::size_t(field)]);
        }
    }

    // The text that refuses the post; empty when the rules pass.
    QString refusalOfPost() {
        dialogs_->clearRecord();
        try {
            rules_.run();
        } catch (const Abort&) {
            const QStringList shown = dialogs_->messages();
            return shown.isEmpty() ? QStringLiteral("(recusa sem mensagem)") : shown.back();
        }
        return {};
    }

    test_support::Application application_;
    std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<DialogService> previousDialogs_;
    HostValues previousHost_;
    QWidget controls_;
    RecordSet tickets_{"cdsCOMANDATESTE"};
    ScreenRules rules_{
        tickets_,   QStringLiteral("cdsCOMANDATESTE"), &controls_,
        &controls_, vnd::testing::ticketRules(),       vnd::testing::ticketMessages()};
};

TEST_F(RuleSessionTest, RulesSeeTheHostsSessionAndTellNewRowsFromStoredOnes) {
    for (const vnd::testing::TicketCase& c : vnd::testing::ticketCases()) {
        SCOPED_TRACE(c.what);
        open(c.stored);
        if (c.stored) {
            tickets_.edit();
            type(row("0001", c.rows.at(0)));
        } else {
            // Each row is posted before the next one is typed, and none is saved in between.
            for (std::size_t i = 0; i + 1 < c.rows.size(); ++i) {
                tickets_.append();
                type(row("000" + std::to_string(i + 1), c.rows[i]));
                ASSERT_EQ(refusalOfPost(), QString());
                tickets_.post();
            }
            tickets_.append();
            type(row("000" + std::to_string(c.rows.size()), c.rows.back()));
        }
        EXPECT_EQ(refusalOfPost(), QString::fromStdString(c.refusal));
        tickets_.cancel();
    }
}

TEST_F(RuleSessionTest, AnEmptyOperatorIsPostedAsTheLoggedInOne) {
    open(std::nullopt);
    tickets_.append();
    type(row("0001", {"11", "", ""}));
    ASSERT_EQ(refusalOfPost(), QString());
    tickets_.post();
    const ChangeLog log = tickets_.changeLog();
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].newValues.at(2), Value{kSessionOperator});

    // Posted and not saved, it is still new: a second edit runs the checks of new rows.
    tickets_.edit();
    tickets_.setValue(1, Value{});
    EXPECT_EQ(refusalOfPost(), QStringLiteral("Comanda deve ser informada."));
    tickets_.cancel();
    tickets_.mergeChangeLog();
    tickets_.edit();
    tickets_.setValue(1, Value{});
    EXPECT_EQ(refusalOfPost(), QString());
}

}  // namespace
}  // namespace vnd::fw
