/*
 * Checks TMessages, a table of key|text lines. The tests cover case-insensitive lookup, the
 * refusal of a malformed table without changing earlier entries, loading from a file, and ShowMsg.
 * ShowMsg goes through the dialog service set by setDialogs, which here is a ScriptedDialogs that
 * returns queued answers and records each text shown.
 */
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "framework/core/messages.h"
#include "framework/core/scripted_dialogs.h"

using namespace vnd::fw;

TEST(CoreMessages, LookupIgnoresLetterCaseAndKeepsTheTextAsWritten) {
    // A CRLF line and a blank line are both accepted. Only the first bar separates key from text,
    // so the PIPE text keeps its own bar.
    TMessages table(
        "REDE_GPOS7200|Rede GPOS 7200\r\n"
        "\n"
        "Excl|Confirma exclusão?\n"
        "PIPE|texto com | barra\n");
    EXPECT_EQ(table.Msg("Rede_GPOS7200"), "Rede GPOS 7200");
    EXPECT_EQ(table.Msg("EXCL"), "Confirma exclusão?");
    EXPECT_EQ(table.Msg("pipe"), "texto com | barra");
    EXPECT_TRUE(table.contains("excl"));
    EXPECT_FALSE(table.contains("NADA"));
    EXPECT_THROW(table.Msg("NADA"), std::logic_error);
    // requireKey wants the whole key, so the prefix EXC of EXCL does not match.
    EXPECT_THROW(table.requireKey("EXC"), std::logic_error);
}

TEST(CoreMessages, MalformedTablesAreRefusedWithoutAddingAnything) {
    TMessages table("A|primeira\n");
    // The bad inputs are a line with no bar, an empty key, a key that repeats the existing A in
    // another case, and two keys in one input that differ only in case. Each load throws, and even
    // its valid B line is not added.
    for (const QString& bad : {QString("B|ok\nsem barra\n"), QString("B|ok\n|sem chave\n"),
                               QString("B|ok\na|repetida\n"), QString("B|ok\nc|x\nC|y\n")}) {
        EXPECT_THROW(table.load(bad), std::runtime_error) << bad.toStdString();
        EXPECT_FALSE(table.contains("B")) << bad.toStdString();
        EXPECT_EQ(table.Msg("a"), "primeira");
    }
}

TEST(CoreMessages, ReadsATableFromAFile) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QString("FILIALNCAD|Filial não cadastrada.\n").toUtf8());
    file.close();
    EXPECT_EQ(TMessages::fromFile(file.fileName()).Msg("filialncad"), "Filial não cadastrada.");
    // A file that does not exist is reported as a runtime_error.
    EXPECT_THROW(TMessages::fromFile(file.fileName() + ".ausente"), std::runtime_error);
}

TEST(CoreMessages, ShowMsgReturnsTheButtonPressed) {
    auto script = std::make_shared<ScriptedDialogs>();
    // setDialogs returns the service it replaces, which is restored below so later tests see the
    // original.
    auto previous = setDialogs(script);
    TMessages table("Excl|Confirma exclusão?\nSALVO|Registro salvo.\n");
    script->answerMessage(mrYes);
    script->answerMessage(mrNo);
    // The queued answers are used in the order they were queued, one per ShowMsg call.
    EXPECT_EQ(table.ShowMsg("excl", DialogType::Confirmation, 0, mbYes | mbNo), 6);
    EXPECT_EQ(table.ShowMsg("EXCL", DialogType::Confirmation, 0, mbYes | mbNo), mrNo);
    // No third answer was queued, yet an OK box is expected to return mrOk.
    EXPECT_EQ(table.ShowMsg("salvo", DialogType::Information, 0, mbOK), mrOk);
    setDialogs(previous);

    // The dialog receives the table's text, never the key.
    EXPECT_EQ(script->messages(),
              QStringList({"Confirma exclusão?", "Confirma exclusão?", "Registro salvo."}));
    EXPECT_EQ(script->pendingAnswers(), 0u);
}
