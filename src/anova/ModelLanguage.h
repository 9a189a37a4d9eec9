#pragma once

#include "anova/AnalysisState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex {

// The model language: one source of variation per line, column names joined by "*" for an
// interaction, a parenthesised group for nesting ("A(B)": A nested in B), a leading "erro=" for an
// error stratum. These checks are shared by the model dialog, the driver and the batch runner.

inline constexpr std::string_view kErrorPrefix = "erro=";

// Type of a typed line (the residual line is always LineType::Error).
LineType lineType(std::string_view text);

// The shape that decides how a line's sum of squares is formed: for an error line, the shape of
// the term after "erro=".
LineType lineShape(std::string_view text, LineType type);

// The term of a line: its text without the "erro=" prefix when the line is an error line.
std::string_view termText(std::string_view text, LineType type);

// Factor names of a line in textual order, each once.
std::vector<std::string> factorList(std::string_view text, LineType type);

// A nested line "Q1*Q2(P1*P2)": the factors before the first "(" and those after it.
struct NestedFactors {
    std::vector<std::string> nested;  // Q, before "("
    std::vector<std::string> nesting; // P, after "("
};
NestedFactors nestedFactors(std::string_view text, LineType type);

// What is wrong with a line typed after the lines `earlier`, or nullopt: unbalanced parentheses,
// "**", an empty name (a cut at the start, two cuts in a row, an empty text), more than 12 factors,
// a factor named twice (TRAT*TRAT: its sum of squares would be taken twice), a name that is not one
// of `variables` (not checked while no table is open, `variables` empty), or the same text as an
// earlier line. The message names the line. The model dialog asks this when a line is added.
std::optional<std::string> addedLineFault(const std::string& line, const std::vector<std::string>& earlier,
                                          const std::vector<std::string>& variables);

// The check of "Fim" over the whole model, each line judged as when it was added (the table may
// have changed since): every message in order; anova_msg::kNoLines for no line; empty when the
// model passes.
std::vector<std::string> modelCheckMessages(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& variables);

// Whether every factor of every typed line is a column name (exactly, case included) and no term
// holds an empty name.
bool termsAreValid(const std::vector<std::string>& lines, const std::vector<std::string>& variables);

// The message for the first line with more than 12 factors, if any (the subset counts of a line
// are bounded there).
std::optional<std::string> factorLimitMessage(const std::vector<std::string>& lines);

// Whether a column name is one of the factors of any model line (the response dialog's first check).
bool isModelFactor(const std::vector<std::string>& lines, std::string_view name);

} // namespace kolpex
