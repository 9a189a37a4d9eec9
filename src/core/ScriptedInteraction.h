#pragma once

#include "core/Interaction.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace kolpex {

// An Interaction that answers from a script and records every message as one line:
// "info: ...", "warning: ...", "error: ..." or "question: ... -> yes|no|cancel|ok".
// A "\r" inside a message becomes a blank so that each message stays on one line.
class ScriptedInteraction : public Interaction {
public:
    // Answers to questions, by message text (as the analysis wrote it).
    void setAnswer(const std::string& question, Answer answer) { answers_[question] = answer; }
    // Texts returned, in order, by input prompts and file dialogs; an empty queue means cancel.
    void queueText(std::string text) { texts_.push_back(std::move(text)); }
    // What the contrast window returns, in order; an empty queue means "Finalizar" on an empty list.
    void queueContrast(ContrastEntry entry) { contrasts_.push_back(std::move(entry)); }

    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    void information(const std::string& text) override;
    void warning(const std::string& text) override;
    void error(const std::string& text) override;
    Answer question(const std::string& text, Buttons buttons, Answer goOn) override;
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override;
    std::optional<std::string> openFileName(const std::string& filter,
                                            const std::string& defaultExt) override;
    std::optional<std::string> saveFileName(const std::string& filter, const std::string& defaultExt,
                                            const std::string& initial) override;
    ContrastEntry contrastDialog(const ContrastPrompt& prompt) override;

    static std::string oneLine(const std::string& text);
    static const char* answerName(Answer answer);

private:
    std::optional<std::string> nextText();

    std::map<std::string, Answer> answers_;
    std::deque<std::string> texts_;
    std::deque<ContrastEntry> contrasts_;
    std::vector<std::string> log_;
};

} // namespace kolpex
