#include "anova/batch/AnavaBatchRequest.h"

#include "anova/AnalysisFileNames.h"
#include "anova/AnovaMessages.h"
#include "anova/ModelLanguage.h"
#include "anova/OptionChecks.h"
#include "batch/ChartFiles.h"
#include "core/TypedNumber.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kolpex::batch {

namespace {

[[noreturn]] void fieldError(const std::string& field, const std::string& what) {
    throw FieldError("campo \"" + field + "\": " + what);
}

// A name from the list or its code (the position in the list plus `firstCode`).
int codeOf(const nlohmann::json& value, const std::string& field, const std::string_view* names, int count,
           int firstCode) {
    if (value.is_number_integer()) {
        const auto code = value.get<long long>();
        if (code >= firstCode && code < firstCode + count)
            return static_cast<int>(code);
    } else if (value.is_string()) {
        const auto s = value.get<std::string>();
        for (int i = 0; i < count; ++i)
            if (names[i] == s)
                return firstCode + i;
    }
    std::string allowed;
    for (int i = 0; i < count; ++i)
        allowed += (i ? ", " : "") + std::string(names[i]);
    fieldError(field, "valor inválido " + value.dump() + " (use " + allowed + " ou o código " +
                          std::to_string(firstCode) + "–" + std::to_string(firstCode + count - 1) + ")");
}

const nlohmann::json& arrayField(const nlohmann::json& obj, const std::string& name,
                                 const std::string& where = "") {
    if (!obj.contains(name) || !obj.at(name).is_array())
        fieldError(fieldPath(where, name), "deve ser uma lista");
    return obj.at(name);
}

void requireFields(const nlohmann::json& obj, const std::string& where,
                   const std::vector<std::string_view>& known) {
    if (!obj.is_object())
        fieldError(where, "deve ser um objeto");
    allowOnlyFields(obj, known, where);
}

bool refuse(BatchContext& ctx, const std::string& message) {
    ctx.ui.warning(message);
    return false;
}

// `where` is the slot's path, "options.A[0]", for the messages.
bool applySlot(BatchContext& ctx, AnalysisState& state, int lineIndex, const nlohmann::json& fields,
               const std::string& where, std::vector<MeansPlotRequest>* plots) {
    requireFields(fields, where,
                  {"test", "alpha", "breakdown", "complex_variance", "terms", "contrasts", "plot"});
    const auto field = [&](const char* name) { return fieldPath(where, name); };
    ModelLine& line = state.lines[static_cast<std::size_t>(lineIndex)];
    int slotIndex = 0;
    if (const auto message = state.openOptionSlot(lineIndex, slotIndex))
        return refuse(ctx, *message);
    OptionSlot& slot = line.slots[static_cast<std::size_t>(slotIndex)];
    slot = OptionSlot{};

    if (fields.contains("alpha")) {
        // The dialog keeps a level it cannot read and asks again: a file cannot be asked.
        const SignificanceLevel level = readSignificanceLevel(typedText(fields, "alpha"));
        if (!level.alpha)
            fieldError(field("alpha"), ScriptedInteraction::oneLine(level.refusal));
        slot.alpha = *level.alpha;
    }
    const int code = fields.contains("test")
                         ? codeOf(fields.at("test"), field("test"), kAnalysisFileTestNames.data(), 8, 0)
                         : 0;
    slot.test = static_cast<TestCode>(code);

    if (fields.contains("plot")) {
        if (slot.test < TestCode::Tukey || slot.test > TestCode::ScottKnott)
            fieldError(field("plot"),
                       "só se aplica aos testes de médias (tukey, snk, bonferroni, lsd, scott-knott)");
        const std::filesystem::path path = ctx.pathField(fields, "plot");
        const std::string ext = chartExtension(path);
        if (ext != ".svg" && ext != ".png")
            fieldError(field("plot"),
                       "o gráfico é gravado em SVG ou PNG; use um nome terminado em .svg ou .png");
        if (ext == ".png" && !canWritePng())
            fieldError(field("plot"), std::string(kNoPng) + "; use um nome terminado em .svg");
        if (plots != nullptr)
            plots->push_back({line.text, slot.test, path});
    }

    const bool crossed = line.type == LineType::Interaction || line.type == LineType::Nested;
    if (!crossed && (fields.contains("breakdown") || fields.contains("complex_variance")))
        fieldError(field(fields.contains("breakdown") ? "breakdown" : "complex_variance"),
                   "só se aplica a interações e termos aninhados, não a \"" + line.text + "\"");
    if (crossed) {
        if (!fields.contains("breakdown"))
            return refuse(ctx, anova_msg::kNoBreakdownFactor);
        const std::string factor = stringField(fields, "breakdown");
        const auto factors = factorList(line.text, line.type);
        const auto it = std::find(factors.begin(), factors.end(), factor);
        if (it == factors.end())
            fieldError(field("breakdown"), "\"" + factor + "\" não é fator de \"" + line.text + "\"");
        slot.breakdownFactor = static_cast<int>(it - factors.begin()) + 1;

        if (fields.contains("complex_variance")) {
            if (state.errorCount < 2)
                fieldError(field("complex_variance"), "o modelo tem um único erro");
            const auto& cv = fields.at("complex_variance");
            requireFields(cv, field("complex_variance"), {"qmea", "qmeb", "b", "k"});
            const ComplexVarianceInput input{typedText(cv, "b"), typedText(cv, "k"), typedText(cv, "qmea"),
                                             typedText(cv, "qmeb")};
            if (const auto fault = complexVarianceTypingFault(input))
                fieldError(field("complex_variance"), *fault);
            if (const auto message = readComplexVariance(input, state.errorCount, slot.complexVariance))
                return refuse(ctx, *message);
            slot.complexVariance.used = true;
        }
    }

    if (fields.contains("terms") && slot.test != TestCode::Regression)
        fieldError(field("terms"), "só se aplica ao teste regression");
    if (slot.test == TestCode::Regression) {
        std::vector<int> codes;
        if (fields.contains("terms")) {
            for (const auto& t : arrayField(fields, "terms", where)) {
                if (!t.is_number_integer() || t.get<long long>() < 1 || t.get<long long>() > kRegressorCount)
                    fieldError(field("terms"), "códigos de 1 a 24");
                codes.push_back(static_cast<int>(t.get<long long>()));
            }
        }
        if (const auto message = readRegressionModel(codes, slot.regressionTerms))
            return refuse(ctx, *message);
    }

    if (fields.contains("contrasts") && slot.test != TestCode::Contrasts)
        fieldError(field("contrasts"), "só se aplica ao teste contrasts");
    if (fields.contains("contrasts")) {
        const auto& contrasts = arrayField(fields, "contrasts", where);
        for (std::size_t n = 0; n < contrasts.size(); ++n) {
            const auto& contrast = contrasts[n];
            const std::string at = fieldPath(field("contrasts"), n);
            if (!contrast.is_array())
                fieldError(at, "cada contraste deve ser uma lista de coeficientes");
            std::vector<std::string> coefficients;
            for (std::size_t i = 0; i < contrast.size(); ++i) {
                const auto& c = contrast[i];
                if (c.is_number())
                    coefficients.push_back(numberText(c));
                else if (c.is_string() && typedReal(c.get<std::string>()))
                    coefficients.push_back(c.get<std::string>());
                else
                    fieldError(fieldPath(at, i), "coeficiente " + c.dump() + " não é um número");
            }
            slot.contrasts.push_back(std::move(coefficients));
        }
    }

    return true;
}

} // namespace

bool applyModel(BatchContext& ctx, AnalysisState& state) {
    const auto lines = stringList(ctx.file, "model");
    if (lines.empty())
        return refuse(ctx, anova_msg::kNoLines);
    // Each line is judged as the model dialog judges it when it is added.
    for (const auto& text : lines) {
        if (const auto fault = addedLineFault(text, state.typedLines(), state.variables))
            return refuse(ctx, *fault);
        if (const auto message = state.addLine(text))
            return refuse(ctx, *message);
    }
    state.finishModel();
    state.assignLineTypes();
    return true;
}

bool applyOptions(BatchContext& ctx, AnalysisState& state, std::vector<MeansPlotRequest>* plots) {
    if (!ctx.file.contains("options"))
        return true;
    const auto& options = ctx.file.at("options");
    if (!options.is_object())
        fieldError("options", "deve ser um objeto");
    for (const auto& [text, slots] : options.items()) {
        int index = -1;
        for (int i = 0; i + 1 < state.lineCount(); ++i)
            if (state.lines[static_cast<std::size_t>(i)].text == text)
                index = i;
        if (index < 0)
            fieldError("options", "\"" + text + "\" não é uma linha do modelo");
        if (!slots.is_array())
            fieldError("options", "as opções de \"" + text + "\" devem ser uma lista");
        for (std::size_t s = 0; s < slots.size(); ++s)
            if (!applySlot(ctx, state, index, slots[s], fieldPath(fieldPath("options", text), s), plots))
                return false;
    }
    return true;
}

bool applyResponses(BatchContext& ctx, AnalysisState& state, const std::vector<bool>& numericColumns) {
    state.resetResponses();
    const auto& responses = arrayField(ctx.file, "responses");
    for (std::size_t v = 0; v < responses.size(); ++v) {
        const auto& r = responses[v];
        requireFields(r, fieldPath("responses", v), {"name", "transformations"});
        const std::string name = stringField(r, "name");
        const int column = state.variableIndex(name);
        if (column < 0)
            fieldError(fieldPath(fieldPath("responses", v), "name"),
                       "a tabela não tem a coluna \"" + name + "\"");
        if (const auto message = state.chooseResponse(name, numericColumns[static_cast<std::size_t>(column)]))
            return refuse(ctx, *message);
    }
    if (state.responses.empty()) {
        // Finishing without a response abandons the analysis whatever the answer.
        ctx.ui.question(anova_msg::kNoResponseQuestion, Buttons::YesNo, Answer::Yes);
        return false;
    }
    state.resetTransformations();
    for (std::size_t v = 0; v < responses.size(); ++v) {
        if (!responses[v].contains("transformations"))
            continue;
        const std::string where = fieldPath("responses", v);
        for (const auto& t : arrayField(responses[v], "transformations", where)) {
            const int code =
                codeOf(t, fieldPath(where, "transformations"), kAnalysisFileTransformationNames.data(), 5, 1);
            if (const auto message =
                    state.addTransformation(static_cast<int>(v), *transformationFromCode(code)))
                return refuse(ctx, *message);
        }
    }
    return true;
}

} // namespace kolpex::batch
