#include "core/ScriptedInteraction.h"

namespace kolpex {

std::string ScriptedInteraction::oneLine(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

const char* ScriptedInteraction::answerName(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return "yes";
    case Answer::No:
        return "no";
    case Answer::Cancel:
        return "cancel";
    case Answer::Ok:
        return "ok";
    }
    return "cancel";
}

void ScriptedInteraction::information(const std::string& text) {
    log_.push_back("info: " + oneLine(text));
}
void ScriptedInteraction::warning(const std::string& text) {
    log_.push_back("warning: " + oneLine(text));
}
void ScriptedInteraction::error(const std::string& text) {
    log_.push_back("error: " + oneLine(text));
}

Answer ScriptedInteraction::question(const std::string& text, Buttons buttons, Answer goOn) {
    Answer answer = goOn;
    if (const auto it = answers_.find(text); it != answers_.end())
        answer = it->second;
    // An answer the box does not offer falls back to its closest button.
    if (buttons == Buttons::OkCancel && (answer == Answer::Yes || answer == Answer::No))
        answer = answer == Answer::Yes ? Answer::Ok : Answer::Cancel;
    if (buttons != Buttons::OkCancel && answer == Answer::Ok)
        answer = Answer::Yes;
    if (buttons == Buttons::YesNo && answer == Answer::Cancel)
        answer = Answer::No;
    log_.push_back("question: " + oneLine(text) + " -> " + answerName(answer));
    return answer;
}

std::optional<std::string> ScriptedInteraction::nextText() {
    if (texts_.empty())
        return std::nullopt;
    std::string t = std::move(texts_.front());
    texts_.pop_front();
    return t;
}

std::optional<std::string> ScriptedInteraction::inputText(const std::string&, const std::string&,
                                                          const std::string&) {
    return nextText();
}

std::optional<std::string> ScriptedInteraction::openFileName(const std::string&, const std::string&) {
    return nextText();
}

std::optional<std::string> ScriptedInteraction::saveFileName(const std::string&, const std::string&,
                                                             const std::string&) {
    return nextText();
}

ContrastEntry ScriptedInteraction::contrastDialog(const ContrastPrompt&) {
    if (contrasts_.empty())
        return {};
    ContrastEntry e = std::move(contrasts_.front());
    contrasts_.pop_front();
    return e;
}

} // namespace kolpex
