#pragma once

#include "anova/AnovaResults.h"
#include "anova/Transformation.h"
#include "core/Extended.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

inline constexpr int kMaxModelLines = 200; // the residual line included
inline constexpr int kMaxOptionSlots = 7;
inline constexpr int kMaxTransformations = 5;
inline constexpr int kMaxRegressionTerms = 10;
inline constexpr int kRegressorCount = 24;
inline constexpr int kMaxFactorsPerLine = 12;
inline constexpr const char* kResidualLineText = "Fim";

enum class LineType : std::uint8_t { MainEffect = 1, Interaction = 2, Nested = 3, Error = 4 };

// What runs after the table for one option slot of a source of variation.
enum class TestCode : std::uint8_t {
    None = 0,
    Tukey = 1,
    Snk = 2,
    Bonferroni = 3,
    Lsd = 4,
    ScottKnott = 5,
    Contrasts = 6,
    Regression = 7,
};

// VC = [QMEa + b*QMEb] / k, the orders counting the error lines of the table (the residual last).
// The four numbers are whole numbers kept in the extended type, as the dialog stores them.
struct ComplexVariance {
    Extended qmeaOrder = 0;
    Extended qmebOrder = 0;
    Extended b = 0;
    Extended k = 0;
    bool used = false;
};

struct OptionSlot {
    TestCode test = TestCode::None;
    Extended alpha = 0.05L;
    // For interaction and nested lines: 1-based position, in the line's factor list, of the factor
    // compared within each level combination of the others; 0 when none was chosen.
    int breakdownFactor = 0;
    ComplexVariance complexVariance;
    // Regressor codes 1..24 in increasing order, 1 to 10 of them.
    std::vector<int> regressionTerms;
    // Contrasts given ahead of the run (analysis files): one list of coefficient texts per contrast,
    // as a person would type them. Empty means the contrasts are asked while the analysis runs.
    std::vector<std::vector<std::string>> contrasts;
};

struct LineResult {
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    Extended f = 0;
    Extended pr = 0;
};

struct ModelLine {
    std::string text;
    LineType type = LineType::MainEffect;
    int optionCount = 0;
    std::array<OptionSlot, kMaxOptionSlots> slots{};
    LineResult result;
};

struct Response {
    std::string name;
    // Analysed after the untransformed variable, in this order.
    std::vector<Transformation> transformations;
};

struct Totals {
    std::int32_t df = 0;
    Extended ss = 0;
    Extended variance = 0;
    Extended mean = 0;
    Extended observations = 0;
    std::vector<Extended> cv; // one per error stratum, in the order of the error lines
};

// The analysis-of-variance request and its results: the model, the options per source of
// variation, the responses with their transformations, the results per line and the totals. The
// application owns one and passes it by reference: the dialogs fill it, the batch runner builds it
// from an analysis file and the driver reads it and writes the results.
//
// The operations below are those of the dialogs' buttons; each keeps the counts consistent. A
// std::optional<std::string> result is the message to show when the operation is refused.
class AnalysisState {
public:
    std::vector<ModelLine> lines;       // after finishModel() the last line is "Fim", the residual
    int errorCount = 1;                 // 1 + number of "erro=" lines
    std::vector<std::string> variables; // column names of the table, in column order
    std::vector<Response> responses;
    Totals totals;
    std::string tablePath; // the table last chosen, printed after "Arquivo analisado:"
    bool abandoned = false;
    bool finished = false;
    // A follow-up that was asked for could not be computed (a regression term without a value at
    // some level, a contrast of an analysis file that is not one): its message was shown and its
    // section left out. The batch runner then reports failure.
    bool followUpFailed = false;
    // Where the driver and the follow-ups also keep their numbers; null keeps only the report.
    AnovaResults* record = nullptr;

    // Model dialog.
    void resetModel(); // activation: no lines, error count 1, no variables, flags clear
    std::optional<std::string> addLine(const std::string& text);
    void removeLine(int index); // 0-based
    void clearLines();
    void finishModel(); // appends the residual line "Fim" and sets the finished flag
    int lineCount() const { return static_cast<int>(lines.size()); }
    // The typed lines, without the residual once the model is finished.
    std::vector<std::string> typedLines() const;

    // Options dialog. assignLineTypes() runs at its activation and resets every option count.
    void assignLineTypes();
    // A click on line `index` (0-based): the next slot of the line (0-based) or the refusal.
    std::optional<std::string> openOptionSlot(int index, int& slot);
    // Takes back the slot most recently opened on the line (the option dialog closed without "Ok").
    void cancelOptionSlot(int index);

    // Response and transformation dialogs.
    void resetResponses();
    // Why the column cannot be chosen as a response, or nullopt when it was added.
    std::optional<std::string> chooseResponse(const std::string& name, bool numeric);
    void removeResponse(int index);
    void resetTransformations(); // activation of the transformation dialog
    std::optional<std::string> addTransformation(int response, Transformation t);

    // Position of a column in the variable list, or -1.
    int variableIndex(const std::string& name) const;
};

} // namespace kolpex
