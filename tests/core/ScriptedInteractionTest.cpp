/*
 * Scripts the user's side of a dialog: answers are set by question text and input texts are queued
 * beforehand, then messages and questions are logged one line apiece.
 */
#include "core/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace kolpex;

TEST(ScriptedInteraction, RecordsMessagesOnOneLineAndAnswersFromScript) {
    ScriptedInteraction ui;
    ui.setAnswer("Salvar?", Answer::No);
    ui.queueText("Var1");
    ui.information("linha 1\rlinha 2");
    ui.warning("Aviso: x");
    ui.error("falhou");
    EXPECT_EQ(ui.question("Salvar?", Buttons::YesNoCancel, Answer::Yes), Answer::No);
    // No answer is scripted for this text, so the default passed last comes back.
    EXPECT_EQ(ui.question("Continuar?", Buttons::YesNo, Answer::Yes), Answer::Yes);
    EXPECT_EQ(ui.question("Continuar?", Buttons::OkCancel, Answer::Ok), Answer::Ok);
    EXPECT_EQ(ui.inputText("c", "p", ""), "Var1");
    EXPECT_EQ(ui.inputText("c", "p", ""), std::nullopt);
    // The two inputText calls leave no entry here.
    const std::vector<std::string> expected = {
        "info: linha 1 linha 2",   "warning: Aviso: x",           "error: falhou",
        "question: Salvar? -> no", "question: Continuar? -> yes", "question: Continuar? -> ok"};
    EXPECT_EQ(ui.log(), expected);
}
