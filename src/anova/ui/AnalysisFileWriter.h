#pragma once
// "Salvar análise…" for an analysis of variance run through the dialogs: the analysis file that
// makes kolpex-batch repeat it, contrasts typed while it ran included.

#include "core/Interaction.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace kolpex {

class AnalysisState;

// One visit to the contrast window: the lists typed, the last closed with "Finalizar".
struct ContrastSession {
    ContrastPrompt prompt;
    std::vector<ContrastEntry> entries;
};

// Passes everything on to the person's Interaction and keeps the contrasts typed, so that the
// analysis can be saved with them.
class ContrastRecorder : public Interaction {
public:
    explicit ContrastRecorder(Interaction& inner) : inner_(inner) {}

    void clear() { sessions_.clear(); }
    const std::vector<ContrastSession>& sessions() const { return sessions_; }

    void information(const std::string& text) override { inner_.information(text); }
    void warning(const std::string& text) override { inner_.warning(text); }
    void error(const std::string& text) override { inner_.error(text); }
    Answer question(const std::string& text, Buttons buttons, Answer goOn) override {
        return inner_.question(text, buttons, goOn);
    }
    std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                         const std::string& initial) override {
        return inner_.inputText(caption, prompt, initial);
    }
    std::optional<std::string> openFileName(const std::string& filter,
                                            const std::string& defaultExt) override {
        return inner_.openFileName(filter, defaultExt);
    }
    std::optional<std::string> saveFileName(const std::string& filter, const std::string& defaultExt,
                                            const std::string& initial) override {
        return inner_.saveFileName(filter, defaultExt, initial);
    }
    ContrastEntry contrastDialog(const ContrastPrompt& prompt) override;

private:
    Interaction& inner_;
    std::vector<ContrastSession> sessions_;
    bool sessionOpen_ = false;
};

struct SavedAnalysis {
    QByteArray text; // UTF-8 JSON
    // The contrasts typed for one option differed between responses or codings: an analysis file
    // holds one set per option, the first typed.
    bool contrastsDiffered = false;
};

// The analysis file of the state left by the dialogs (model, options, responses and their
// transformations, the table as the report names it) and the contrasts typed during the run.
SavedAnalysis anavaAnalysisFile(const AnalysisState& state, const std::vector<ContrastSession>& contrasts);

inline constexpr const char* kContrastsDifferedWarning =
    "Os contrastes digitados para uma mesma opção variaram entre as variáveis ou codificações.\r"
    "O arquivo de análise guarda, para cada opção, os contrastes digitados na primeira vez.";

} // namespace kolpex
