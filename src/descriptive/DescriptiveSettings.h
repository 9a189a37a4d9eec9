#pragma once
// What the descriptive-statistics dialogs (or an analysis file) ask for; every computation of the
// subsystem reads its choices from here.

#include "core/Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kolpex {

enum class MeanAlternative { TwoSided, Greater, Less };
enum class ClassRule { Empirical, Scott, Manual };

struct DescriptiveSettings {
    int decimals = 12;
    Extended alpha = 0.05L;

    bool percentiles = false;
    bool normality = false;
    bool meanTests = false;
    bool frequencyTable = false;
    bool histogram = false;

    int percentileMethod = 1; // 1..5
    int percentileSteps = 20; // 20 (5 %), 40 (2.5 %) or 100 (1 %)

    Extended m0 = 0;
    bool tTest = false;
    bool signTest = false;
    bool signedRankTest = false;
    MeanAlternative alternative = MeanAlternative::TwoSided;

    ClassRule classRule = ClassRule::Empirical;
    Extended manualClasses = 0; // the count typed, above 1
    bool normalCurve = false;

    bool frequencyWanted() const { return frequencyTable || histogram; }
    bool signCountsWanted() const { return meanTests && (signTest || signedRankTest); }
};

// The most classes a frequency distribution may have: beyond it the table and the histogram are no
// longer readable, and a mistyped count would take minutes and gigabytes.
inline constexpr int kMaxFrequencyClasses = 1000;

// Why a box's text is refused, naming the box; nothing when it is usable. "," and "." are both
// decimal marks.
std::optional<std::string> decimalsProblem(std::string_view text);   // an integer 0..19
std::optional<std::string> alphaProblem(std::string_view text);      // a number 0..0.5
std::optional<std::string> m0Problem(std::string_view text);         // a number
std::optional<std::string> classCountProblem(std::string_view text); // above 1, at most the maximum
// "Observação inicial:" or "Observação final:" (`box`): a number (out of range is then taken as the
// table's first or last row).
std::optional<std::string> rowBoxProblem(std::string_view text, std::string_view box);

// The boxes' texts as read when the analysis starts; anything unusable gives the default (the
// windows and the batch refuse such texts first, with the messages above).
int reportDecimalsFromText(std::string_view text);        // 0..19, else 12
Extended alphaFromText(std::string_view text);            // 0..0.5, else 0.05
Extended hypothesisedMeanFromText(std::string_view text); // a number, else 0
// A typed class count: a number above 1, otherwise none (the dialog goes back to the empirical rule).
bool manualClassCountFromText(std::string_view text, Extended& count);

// The rows analysed, 1-based and inclusive, from the two boxes of the observation-range dialog.
struct RowRange {
    std::int64_t first = 1;
    std::int64_t last = 0;
};
RowRange rowRangeFromText(std::string_view firstText, std::string_view lastText, std::int64_t rowCount);

} // namespace kolpex
