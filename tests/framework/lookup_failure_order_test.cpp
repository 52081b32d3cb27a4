// The order of a code lookup's failure: its message shown before the focus goes back to the
// code edit (the usual order), or after (the NoCash register of the branch parameters).

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>

#include "framework/controls/bind_controls.h"
#include "framework/controls/data_registry.h"
#include "framework/core/lookup_query.h"
#include "framework/core/messages.h"
#include "framework/core/scripted_dialogs.h"
#include "framework/lookup/lookup_field.h"
#include "framework/lookup/query_lookup_list.h"
#include "gateway/check_result.h"
#include "gateway/remote_connection.h"
#include "tests/support/screen_driver.h"
#include "tests/support/screen_fixture.h"

namespace vnd::fw {
namespace {

using testing::ScreenDriver;

// Lists the registers of one branch. :P_CDFILIAL fixes the branch, and :P_CDCAIXA names one
// register unless :P_TCDCAIXA is 'T'.
const char* const kCaixaPesqSql =
    "SELECT CDCAIXA, NMCAIXA FROM CAIXA WHERE CDFILIAL = :P_CDFILIAL AND ((CDCAIXA = :P_CDCAIXA) "
    "OR ('T' = :P_TCDCAIXA)) ORDER BY 1, 2";

// Scripted dialogs that also note which control had the focus when each message was shown.
class FocusNotingDialogs : public ScriptedDialogs {
public:
    ModalResult message(const QString& text, DialogType type, MessageButtons buttons,
                        int helpContext) override {
        // Records the object name of the widget focused when the message opens, or an empty name
        // if none is focused. The base class then answers and records the message.
        QWidget* focused = QApplication::focusWidget();
        focusAtMessage << (focused ? focused->objectName() : QString());
        return ScriptedDialogs::message(text, type, buttons, helpContext);
    }
    QStringList focusAtMessage;
};

class RegisterScreen : public QWidget {
public:
    RegisterScreen(RemoteConnection& connection, const TMessages& messages,
                   LookupField::FailureOrder order) {
        setObjectName("frmCaixa");
        new QVBoxLayout(this);
        QLineEdit* code = addEdit("dbeCDCAIXANOCASH", "CDCAIXANOCASH");
        QLineEdit* name = addEdit("dbeNMCAIXANOCASH", "NMCAIXANOCASH");

        cdsPARAVEND = &registry.addRecordSet("cdsPARAVEND");
        // The branch 0001 parameter row is loaded from the server into cdsPARAVEND. bindControls
        // is then given the registry holding it, which the edits name through vndDataSet.
        cdsPARAVEND->loadFromPacket(
            CheckResultServ(connection.call("getPARAVEND", {"0001"}), true, 0).packet());
        bindControls(this, registry);

        LookupField::Settings cashRegister;
        cashRegister.codeEdit = code;
        cashRegister.nameEdit = name;
        cashRegister.list = std::make_unique<QueryLookupList>(
            qryCaixaPesq, "P_CDCAIXA", "P_TCDCAIXA",
            QueryLookupList::ParentKeys{{"P_CDFILIAL", [] { return QStringLiteral("0001"); }}});
        cashRegister.listCodeField = "CDCAIXA";
        cashRegister.listNameField = "NMCAIXA";
        cashRegister.width = 3;
        cashRegister.messages = &messages;
        cashRegister.notFoundKey = "CAIXA_N";
        cashRegister.failureOrder = order;
        new LookupField(std::move(cashRegister));
    }

    QLineEdit* addEdit(const char* name, const char* field) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        // Only edits given a field are bound to cdsPARAVEND. Both edits on this screen get one.
        if (field) {
            edit->setProperty("vndDataSet", "cdsPARAVEND");
            edit->setProperty("vndField", field);
        }
        layout()->addWidget(edit);
        return edit;
    }

    DataRegistry registry;
    TADOIBQuery qryCaixaPesq{kCaixaPesqSql};
    RecordSet* cdsPARAVEND;
};

class LookupFailureOrderTest : public testing::ScreenFixture {
protected:
    LookupFailureOrderTest() {
        // Each branch has one register, and only branch 0001 has a parameter row.
        server.seed(
            "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'MATRIZ'), ('0002', 'LOJA');"
            "INSERT INTO CAIXA (CDFILIAL, CDCAIXA, NMCAIXA) VALUES ('0001', '001', 'CAIXA 01'),"
            "('0002', '002', 'CAIXA DA LOJA');"
            "INSERT INTO PARAVEND (CDFILIAL) VALUES ('0001');");
        // The noting dialogs replace the current service so every message also records the focus.
        // The destructor puts the previous service back.
        previous_ = setDialogs(noting_);
        connection.connect();
    }
    ~LookupFailureOrderTest() override { setDialogs(previous_); }

    // Types a register of the other branch and leaves the edit.
    void leaveWithAnUnknownRegister(LookupField::FailureOrder order) {
        screen = std::make_unique<RegisterScreen>(connection, messages, order);
        driver = std::make_unique<ScreenDriver>(*screen, *dialogs);
        // Leaving the code only triggers a check while the record is being edited. In browse state
        // nothing is checked.
        screen->cdsPARAVEND->edit();
        // 2 matches only a register of branch 0002, so the lookup restricted to 0001 fails.
        driver->type("dbeCDCAIXANOCASH", "2");
        driver->leave();
        EXPECT_EQ(noting_->messages(),
                  QStringList{"Caixa não cadastrado para a filial informada."});
        // Both orders end with the focus back on the code edit. They differ only in when the
        // message appears.
        driver->expectFocus("dbeCDCAIXANOCASH");
    }

    // The connection reaches the fixture's server through its port and token. It connects in the
    // constructor, after the dialogs are swapped.
    RemoteConnection connection{"vnd08600.rdmParGEral", "127.0.0.1", server.port(), server.token()};
    TMessages messages{"CAIXA_N|Caixa não cadastrado para a filial informada."};
    std::shared_ptr<FocusNotingDialogs> noting_ = std::make_shared<FocusNotingDialogs>();
    std::shared_ptr<DialogService> previous_;
    std::unique_ptr<RegisterScreen> screen;
    std::unique_ptr<ScreenDriver> driver;
};

TEST_F(LookupFailureOrderTest, TheMessageComesBeforeTheFocusReturnsByDefault) {
    leaveWithAnUnknownRegister(LookupField::FailureOrder::MessageThenFocus);
    ASSERT_EQ(noting_->focusAtMessage.size(), 1);
    // By default, the message shows while the focus is still on whatever control leaving moved it
    // to. The focus returns to the code edit afterwards.
    EXPECT_NE(noting_->focusAtMessage.front(), "dbeCDCAIXANOCASH");
}

TEST_F(LookupFailureOrderTest, TheFocusCanReturnBeforeTheMessage) {
    leaveWithAnUnknownRegister(LookupField::FailureOrder::FocusThenMessage);
    // With this order, the code edit already has the focus when the message opens.
    EXPECT_EQ(noting_->focusAtMessage, QStringList{"dbeCDCAIXANOCASH"});
}

}  // namespace
}  // namespace vnd::fw
