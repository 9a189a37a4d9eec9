/*
 * Keeps the model lines, option slots and responses consistent while they are edited one step at a
 * time. A model is reset, filled line by line and then finished, which appends the residual line
 * that later steps expect last. Refusals come back as messages and leave the lists and counts
 * unchanged.
 */
#include "anova/AnalysisState.h"

#include "anova/AnovaMessages.h"
#include "anova/ModelLanguage.h"

#include <algorithm>

namespace kolpex {

namespace {
// Matches the marker anywhere in the line, not just at its start.
bool hasErrorPrefix(const std::string& text) {
    return text.find(kErrorPrefix) != std::string::npos;
}
} // namespace

// The count starts at 1 for the residual, before its line exists. Responses, totals and the table
// path are left alone.
void AnalysisState::resetModel() {
    lines.clear();
    errorCount = 1;
    variables.clear();
    abandoned = false;
    finished = false;
}

std::optional<std::string> AnalysisState::addLine(const std::string& text) {
    // An empty text adds nothing, yet is not reported as a refusal.
    if (text.empty())
        return std::nullopt;
    // Stops at 199 lines, keeping the last of the 200 places for the residual.
    if (lineCount() >= kMaxModelLines - 1)
        return std::string(anova_msg::kTooManyLines);
    ModelLine line;
    line.text = text;
    line.type = lineType(text);
    lines.push_back(std::move(line));
    if (hasErrorPrefix(text))
        ++errorCount;
    return std::nullopt;
}

void AnalysisState::removeLine(int index) {
    if (index < 0 || index >= lineCount())
        return;
    // The text must be examined before the erase, while the index still names this line.
    if (hasErrorPrefix(lines[static_cast<std::size_t>(index)].text))
        --errorCount;
    lines.erase(lines.begin() + index);
}

void AnalysisState::clearLines() {
    lines.clear();
    errorCount = 1;
}

// Call once per model: there is no check for an earlier residual, and the typed lines leave out
// just the last one. The error count already includes it.
void AnalysisState::finishModel() {
    ModelLine residual;
    residual.text = kResidualLineText;
    residual.type = LineType::Error;
    lines.push_back(std::move(residual));
    finished = true;
}

std::vector<std::string> AnalysisState::typedLines() const {
    std::vector<std::string> out;
    const int typed = finished ? lineCount() - 1 : lineCount();
    for (int i = 0; i < typed; ++i)
        out.push_back(lines[static_cast<std::size_t>(i)].text);
    return out;
}

void AnalysisState::assignLineTypes() {
    for (int i = 0; i < lineCount(); ++i) {
        auto& line = lines[static_cast<std::size_t>(i)];
        const bool residual = finished && i == lineCount() - 1;
        // The residual's type is set directly because its text is not a model term.
        line.type = residual ? LineType::Error : lineType(line.text);
        // Slot contents stay in the array; the count alone tells which slots are in use.
        line.optionCount = 0;
    }
}

std::optional<std::string> AnalysisState::openOptionSlot(int index, int& slot) {
    auto& line = lines.at(static_cast<std::size_t>(index));
    if (line.optionCount >= kMaxOptionSlots)
        return std::string(anova_msg::kSlotLimit);
    if (hasErrorPrefix(line.text))
        return std::string(anova_msg::kErrorLineNoTest);
    // With two slots open, the new one gets index 2 and the count becomes 3. On a refusal the
    // caller's slot variable is not written.
    slot = line.optionCount++;
    return std::nullopt;
}

void AnalysisState::cancelOptionSlot(int index) {
    auto& line = lines.at(static_cast<std::size_t>(index));
    if (line.optionCount > 0)
        --line.optionCount;
}

void AnalysisState::resetResponses() {
    responses.clear();
}

std::optional<std::string> AnalysisState::chooseResponse(const std::string& name, bool numeric) {
    // The typed lines are used so that the residual's text is not read as a model term.
    if (isModelFactor(typedLines(), name))
        return std::string(anova_msg::kResponseIsFactor);
    if (std::any_of(responses.begin(), responses.end(), [&](const Response& r) { return r.name == name; }))
        return std::string(anova_msg::kResponseChosen);
    if (!numeric)
        return std::string(anova_msg::kResponseNotNumeric);
    responses.push_back(Response{name, {}});
    return std::nullopt;
}

void AnalysisState::removeResponse(int index) {
    if (index >= 0 && index < static_cast<int>(responses.size()))
        responses.erase(responses.begin() + index);
}

void AnalysisState::resetTransformations() {
    for (auto& r : responses)
        r.transformations.clear();
}

std::optional<std::string> AnalysisState::addTransformation(int response, Transformation t) {
    auto& r = responses.at(static_cast<std::size_t>(response));
    if (static_cast<int>(r.transformations.size()) >= kMaxTransformations)
        return std::string(anova_msg::kSlotLimit);
    // None is accepted but not stored, since the untransformed variable is analysed anyway. At the
    // limit of five it is refused like the others.
    if (t != Transformation::None)
        r.transformations.push_back(t);
    return std::nullopt;
}

// The position found here also serves as the table column number, so the list must keep the
// table's order.
int AnalysisState::variableIndex(const std::string& name) const {
    const auto it = std::find(variables.begin(), variables.end(), name);
    return it == variables.end() ? -1 : static_cast<int>(it - variables.begin());
}

} // namespace kolpex
