#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kolpex {

enum class Answer { Yes, No, Cancel, Ok };

enum class Buttons { YesNo, YesNoCancel, OkCancel };

// The contrast window of an analysis of variance: what it shows, and what it returns when closed.
struct ContrastPrompt {
    std::string source;              // the source of variation
    std::string variable;            // the analysed variable
    int coding = 0;                  // the breakdown's coding, 0 outside a breakdown
    std::vector<std::string> levels; // level labels, in level order
};
struct ContrastEntry {
    std::vector<std::string> coefficients; // as typed, one per level from the first
    bool finish = true;                    // closed with "Finalizar" rather than "Novo contraste"
};

// Everything an analysis asks of a person. The windows implement it with real message boxes and
// dialogs; tests and the batch runner use ScriptedInteraction, which records every message.
// Message texts are UTF-8 and may hold "\r" line breaks as the analyses write them.
class Interaction {
public:
    virtual ~Interaction() = default;

    virtual void information(const std::string& text) = 0;
    virtual void warning(const std::string& text) = 0;
    virtual void error(const std::string& text) = 0;

    // `goOn` is the answer that lets the analysis continue; a scripted run without a recorded
    // answer gives it, and a window makes it the default button.
    virtual Answer question(const std::string& text, Buttons buttons, Answer goOn) = 0;

    // An input prompt; nullopt when cancelled.
    virtual std::optional<std::string> inputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& initial) = 0;

    // File dialogs. `filter` uses the "Description|*.a;*.b|..." form; nullopt when cancelled.
    virtual std::optional<std::string> openFileName(const std::string& filter,
                                                    const std::string& defaultExt) = 0;
    virtual std::optional<std::string> saveFileName(const std::string& filter, const std::string& defaultExt,
                                                    const std::string& initial) = 0;

    // Shows the contrast window until it is closed.
    virtual ContrastEntry contrastDialog(const ContrastPrompt& prompt) = 0;
};

} // namespace kolpex
