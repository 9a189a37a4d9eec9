#pragma once

#include "core/ScriptedInteraction.h"

#include <deque>
#include <optional>
#include <string>

namespace kolpex::test {

// A scripted person who answers in order: each prompt or file dialog takes the next entry of
// `texts` (nullopt = Cancel), each question the next entry of `answers` when there is one. Messages
// and questions are logged as ScriptedInteraction logs them; prompts add "prompt: caption | prompt".
class ScriptedSequence : public ScriptedInteraction {
public:
    std::deque<std::optional<std::string>> texts;
    std::deque<Answer> answers;

    Answer question(const std::string& text, Buttons buttons, Answer goOn) override {
        if (!answers.empty()) {
            setAnswer(text, answers.front());
            answers.pop_front();
        }
        return ScriptedInteraction::question(text, buttons, goOn);
    }
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                         const std::string&) override {
        prompts.push_back(caption + " | " + prompt);
        return next();
    }
    std::optional<std::string> openFileName(const std::string& filter, const std::string&) override {
        prompts.push_back("open | " + filter);
        return next();
    }
    std::optional<std::string> saveFileName(const std::string& filter, const std::string&,
                                            const std::string&) override {
        prompts.push_back("save | " + filter);
        return next();
    }

    std::vector<std::string> prompts;

private:
    std::optional<std::string> next() {
        if (texts.empty())
            return std::nullopt;
        auto t = texts.front();
        texts.pop_front();
        return t;
    }
};

} // namespace kolpex::test
