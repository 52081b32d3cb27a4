/*
 * Drives the dialog layer through a ScriptedDialogs installed as both the dialog service and the
 * wait animation. Answers are queued per dialog kind before each call and consumed in order. The
 * shown dialogs, messages and wait kinds are then read back. A dialog with no matching answer is
 * reported to the failures list through the constructor callback rather than aborting the test, so
 * each test ends by checking how many failures it expected.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>

#include "framework/core/model_roles.h"
#include "framework/core/scripted_dialogs.h"
#include "framework/core/search_lists.h"
#include "framework/core/wait_animation.h"

using namespace vnd::fw;

namespace {

// A list of branches as a lookup query shows it.
std::unique_ptr<QStandardItemModel> branches(int rows) {
    // Column 0 shows "Código" but is found by its FieldNameRole "CDFILIAL". Column 1 has only a
    // display header. Codes are padded to four digits, so row 0 is "0001".
    auto model = std::make_unique<QStandardItemModel>(rows, 2);
    model->setHeaderData(0, Qt::Horizontal, "Código");
    model->setHeaderData(0, Qt::Horizontal, "CDFILIAL", FieldNameRole);
    model->setHeaderData(1, Qt::Horizontal, "NMFILIAL");
    for (int row = 0; row < rows; ++row) {
        model->setData(model->index(row, 0), QString("%1").arg(row + 1, 4, 10, QChar(u'0')));
        model->setData(model->index(row, 1), QString("Filial %1").arg(row + 1));
    }
    return model;
}

class CoreDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        script = std::make_shared<ScriptedDialogs>(
            [this](const QString& failure) { failures << failure; });
        previousDialogs = setDialogs(script);
        // The same script object also records the wait animation, and TearDown restores both
        // previous services.
        previousWait = setWaitAnimation(script);
    }
    void TearDown() override {
        setDialogs(previousDialogs);
        setWaitAnimation(previousWait);
    }

    std::shared_ptr<ScriptedDialogs> script;
    std::shared_ptr<DialogService> previousDialogs;
    std::shared_ptr<WaitAnimation> previousWait;
    QStringList failures;
};

}  // namespace

TEST_F(CoreDialogs, QuestionsTakeScriptedAnswersAndNoticesAnswerThemselves) {
    script->answerMessage(mrNo);
    EXPECT_FALSE(AskYesNo("Confirma exclusão?"));
    // Error and warning notices need no scripted answer and raise no failure.
    ShowError("Filial não cadastrada.");
    ShowWarning("Cuidado.");
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(script->messages(),
              QStringList({"Confirma exclusão?", "Filial não cadastrada.", "Cuidado."}));
    EXPECT_EQ(script->shown()[1].type, DialogType::Error);
}

TEST_F(CoreDialogs, AnUnscriptedOrMismatchedDialogIsReportedAndCancelled) {
    // An unanswered question returns false and adds a failure that names its text.
    EXPECT_FALSE(AskYesNo("Confirma?"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("Confirma?"));

    script->answerDirectory("/tmp");
    auto model = branches(2);
    // A directory answer does not fit a search list. The search returns nullopt and adds a
    // failure, and that answer stays queued.
    EXPECT_EQ(Pesquisar(*model, "Filial|Não há filial cadastrada."), std::nullopt);
    EXPECT_EQ(failures.size(), 2);
    EXPECT_EQ(script->pendingAnswers(), 1u);  // the directory answer is still waiting
}

TEST_F(CoreDialogs, PesquisarPicksByValueAndShowsTheEmptyListText) {
    auto model = branches(3);
    // The field name is matched without regard to case, and value "0002" is found at row index 1.
    script->pickRow("cdfilial", "0002");
    EXPECT_EQ(Pesquisar(*model, "Filial|Não há filial cadastrada."), 1);
    script->pickRowAt(2);
    EXPECT_EQ(Pesquisar_Plus(*model, "Filial|Não há filial cadastrada."), 2);
    script->cancel(ScriptedDialogs::Kind::SearchList);
    EXPECT_EQ(Pesquisar(*model, "Filial|Não há filial cadastrada."), std::nullopt);

    // An empty list shows the text after "|" as a message and returns nullopt without consuming
    // any answer. Three lists plus that message make the four shown dialogs.
    auto empty = branches(0);
    EXPECT_EQ(Pesquisar(*empty, "Filial|Não há filial cadastrada."), std::nullopt);
    EXPECT_TRUE(failures.isEmpty());
    ASSERT_EQ(script->shown().size(), 4u);
    EXPECT_EQ(script->shown()[0].text, "Filial");
    EXPECT_EQ(script->messages(), QStringList({"Não há filial cadastrada."}));

    // Picking a value that no row holds gives nullopt and counts as a failure.
    script->pickRow("CDFILIAL", "9999");
    EXPECT_EQ(Pesquisar(*model, "Filial|vazia"), std::nullopt);
    EXPECT_EQ(failures.size(), 1);
}

TEST_F(CoreDialogs, PesquisaListaWritesTheKeyList) {
    auto model = branches(4);
    QString keys = "antes";
    script->markRows("CDFILIAL", {"0003", "0001"});
    // Keys are written between underscores. Marking "0003" then "0001" still yields "_0001_0003_".
    ASSERT_TRUE(PesquisaLista(*model, "CDFILIAL", "Filiais", keys));
    EXPECT_EQ(keys, "_0001_0003_");

    script->cancel(ScriptedDialogs::Kind::MultiSelectList);
    // A cancelled selection returns false and leaves the key list as it was.
    EXPECT_FALSE(PesquisaLista(*model, "CDFILIAL", "Filiais", keys));
    EXPECT_EQ(keys, "_0001_0003_");

    script->markRows("CDFILIAL", {});
    ASSERT_TRUE(PesquisaLista(*model, "CDFILIAL", "Filiais", keys));
    // No marked rows gives "" and not "__".
    EXPECT_EQ(keys, "");

    // A key field absent from the model throws invalid_argument.
    EXPECT_THROW(PesquisaLista(*model, "CDCAIXA", "Filiais", keys), std::invalid_argument);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(keyList({"0001"}), "_0001_");
}

TEST_F(CoreDialogs, ChoosersReturnScriptedTexts) {
    script->answerDirectory("C:\\XML\\");
    script->answerOpenFile("/tmp/ibpt.csv");
    script->answerConnectionString("Provider=X;Password=s");
    // Answers of one kind queue in order: the first connection-string edit gets the text and the
    // second gets the cancel.
    script->cancel(ScriptedDialogs::Kind::ConnectionString);
    EXPECT_EQ(dialogs().chooseDirectory("Diretório", ""), "C:\\XML\\");
    EXPECT_EQ(dialogs().chooseOpenFile("Arquivo", "", "Texto (*.csv)"), "/tmp/ibpt.csv");
    EXPECT_EQ(dialogs().editConnectionString("Provider=X"), "Provider=X;Password=s");
    EXPECT_EQ(dialogs().editConnectionString("Provider=Y"), std::nullopt);
    EXPECT_TRUE(failures.isEmpty());
    // The shown record keeps the starting text passed to the editor.
    EXPECT_EQ(script->shown()[2].text, "Provider=X");
}

TEST_F(CoreDialogs, WaitAnimationIsRecordedAndHiddenOnEveryWayOut) {
    // The show/hide pair records kind 0. The scope records 6 and must hide the animation while the
    // exception unwinds.
    ActiveShowAvi(nullptr, 0);
    DeactiveShowAvi();
    EXPECT_THROW(
        {
            WaitScope wait(nullptr, 6);
            throw std::runtime_error("falha");
        },
        std::runtime_error);
    EXPECT_EQ(script->waitKinds(), std::vector<int>({0, 6}));
    EXPECT_TRUE(script->waitHidden());
}
