#include "anova_followup/ResidualReport.h"

#include "anova/AnovaMessages.h"
#include "anova/ModelLanguage.h"
#include "anova/TableSnapshot.h"
#include "anova/WorkingColumns.h"
#include "anova/WorkingFile.h"
#include "anova_followup/FollowUpCharts.h"
#include "anova_followup/ResidualChecks.h"
#include "core/Errors.h"
#include "core/ReportFormat.h"
#include "core/Text.h"
#include "shapiro_wilk/ShapiroWilk.h"

#include <algorithm>
#include <functional>

namespace kolpex {

namespace {

constexpr std::size_t kLabelWidth = 20;
constexpr std::size_t kTestWidth = 24;
const char* const kEnd = "\r\n";

std::string gapText(CheckGap gap) {
    switch (gap) {
    case CheckGap::TooFewValues:
        return "não calculado: poucos resíduos ou menos de 2 níveis";
    case CheckGap::NoSpread:
        return "não calculado: resíduos sem variação";
    case CheckGap::SmallLevel:
        return "não calculado: há nível com menos de 2 resíduos";
    case CheckGap::ZeroVariance:
        return "não calculado: há nível com resíduos todos iguais";
    case CheckGap::NoDfLeft:
        return "não calculado: um só resíduo por nível";
    case CheckGap::None:
        break;
    }
    return {};
}

std::string lineLabel(const std::string& text) {
    return padRight(charCount(text) <= kLabelWidth ? text : cutChars(text, kLabelWidth), kLabelWidth);
}

std::string varianceRow(const std::string& label, const char* test, const VarianceCheck& c) {
    std::string row = lineLabel(label) + " " + padRight(test, kTestWidth);
    if (c.gap != CheckGap::None)
        return row + " " + gapText(c.gap) + kEnd;
    const std::string df =
        c.df2 > 0 ? std::to_string(c.df1) + "/" + std::to_string(c.df2) : std::to_string(c.df1);
    return row + Fixed(c.statistic, 12, 4) + " " + padLeft(df, 9) + " " + Fixed(c.p, 9, 4) + kEnd;
}

ResidualTestResult testRecord(const VarianceCheck& c) {
    ResidualTestResult r;
    if (c.gap != CheckGap::None)
        r.notComputed = gapText(c.gap);
    r.statistic = c.statistic;
    r.df1 = c.df1;
    r.df2 = c.df2;
    r.pr = c.p;
    return r;
}

std::vector<int> modelFactorColumns(const std::vector<std::vector<int>>& terms) {
    std::vector<int> cols;
    for (const auto& t : terms)
        for (const int c : t)
            if (std::find(cols.begin(), cols.end(), c) == cols.end())
                cols.push_back(c);
    return cols;
}

std::string blockHeader(const std::string& responseName, Transformation transformation) {
    const std::string rule = Rule();
    std::string t = rule + kEnd + kEnd;
    t += std::string("                     DIAGNÓSTICO DOS RESÍDUOS") + kEnd + kEnd;
    t += " Variável analisada: " + responseName + kEnd + kEnd;
    t += " Opção de transformação: ";
    t += transformationLabel(transformation);
    t += std::string(kEnd) + kEnd;
    t += std::string(" Resíduos: valores observados menos os ajustados pelo modelo com todas as FV") + kEnd;
    t += std::string(" do quadro de ANAVA, inclusive as de erro.") + kEnd + kEnd;
    return t + rule + kEnd + kEnd;
}

std::string skippedBlock(const std::string& responseName, Transformation transformation, const char* why) {
    return blockHeader(responseName, transformation) + why + kEnd + Rule() + kEnd + kEnd + kEnd + kEnd;
}

} // namespace

std::string residualChecksText(const AnalysisState& state, const AnalysisRows& rows,
                               const std::string& responseName, Transformation transformation,
                               ResidualChecksResult* record) {
    const std::string rule = Rule();
    std::string t = blockHeader(responseName, transformation);

    bool converged = true;
    const std::vector<Extended> residuals = modelResiduals(rows, modelTerms(state), converged);
    if (record != nullptr)
        record->converged = converged;
    if (!converged)
        return t + "O ajuste do modelo não convergiu: os testes não foram calculados." + kEnd + rule + kEnd +
               kEnd + kEnd + kEnd;

    t += std::string("Normalidade dos resíduos: teste W de Shapiro-Wilk") + kEnd;
    t += rule + kEnd;
    t += std::string("        n          W      Pr<W") + kEnd;
    t += rule + kEnd;
    const NormalityCheck normal = residualNormality(residuals);
    if (record != nullptr) {
        record->n = normal.n;
        if (normal.gap != CheckGap::None)
            record->normality.notComputed = gapText(normal.gap);
        record->normality.statistic = normal.w;
        record->normality.pr = normal.p;
        record->largeSample = normal.largeSample;
    }
    if (normal.gap != CheckGap::None)
        t += Int(normal.n, 9) + "  " + gapText(normal.gap) + kEnd;
    else
        t += Int(normal.n, 9) + " " + Fixed(normal.w, 10, 4) + " " + Fixed(normal.p, 9, 4) + kEnd;
    t += rule + kEnd;
    if (normal.largeSample)
        t += std::string("Obs. ") + std::string(kShapiroWilkLargeSampleAdvice) + kEnd;
    t += kEnd;

    t += std::string("Homogeneidade das variâncias dos resíduos entre os níveis de cada fator") + kEnd;
    t += rule + kEnd;
    t += padRight("FV", kLabelWidth) + " " + padRight("Teste", kTestWidth) + padLeft("Estatística", 12) +
         " " + padLeft("GL", 9) + " " + padLeft("Pr>Est", 9) + kEnd;
    t += rule + kEnd;
    bool anyFactor = false;
    for (const ModelLine& line : state.lines) {
        if (line.type != LineType::MainEffect)
            continue;
        anyFactor = true;
        const Grouping levels = rows.group({state.variableIndex(line.text)});
        const VarianceCheck bartlett = bartlettTest(residuals, levels.cell, levels.cellCount);
        const VarianceCheck levene = leveneMedianTest(residuals, levels.cell, levels.cellCount);
        t += varianceRow(line.text, "Bartlett (qui-quadrado)", bartlett);
        t += varianceRow(line.text, "Levene, mediana (F)", levene);
        if (record != nullptr)
            record->factors.push_back({line.text, testRecord(bartlett), testRecord(levene)});
    }
    if (!anyFactor)
        t += std::string("O modelo não tem fator principal: não há níveis a comparar.") + kEnd;
    t += rule + kEnd;
    t += std::string("Levene, mediana: F da análise de variância de |resíduo - mediana do nível|.") + kEnd;
    t += rule + kEnd;
    return t + kEnd + kEnd + kEnd;
}

namespace {

// What one analysis of the residual checks gets: its rows, or why there are none.
using AnalysisVisit = std::function<void(const std::string& response, Transformation,
                                         const AnalysisRows* rows, const char* skipped)>;

// Every analysis of the finished model in `state` over `table`, with the rows and values the analysis
// of variance uses (same missing-data rule, same transformations). Refusals and errors are shown
// through `ui`; returns whether the analyses were visited.
bool visitAnalyses(const AnalysisState& state, const DataTable* table, Interaction& ui,
                   const AnalysisVisit& visit) {
    if (state.lines.empty() || state.lines.back().type != LineType::Error || state.responses.empty()) {
        ui.warning(kNoAnalysisForResiduals);
        return false;
    }
    if (!termsAreValid(state.typedLines(), state.variables)) {
        ui.warning(kNoAnalysisForResiduals); // the analysis itself was refused
        return false;
    }
    if (table == nullptr) {
        ui.warning(kTableChangedForResiduals);
        return false;
    }
    if (table->columnCount() > working_record::kMaxColumns) {
        ui.warning(anova_msg::kTooManyColumns);
        return false;
    }
    try {
        const TableSnapshot snapshot = TableSnapshot::read(*table);
        bool sameColumns = static_cast<int>(state.variables.size()) == snapshot.columnCount();
        for (int c = 0; sameColumns && c < snapshot.columnCount(); ++c)
            sameColumns = state.variables[static_cast<std::size_t>(c)] == snapshot.column(c).name;
        const std::vector<std::vector<int>> terms = modelTerms(state);
        const std::vector<int> factors = modelFactorColumns(terms);
        sameColumns = sameColumns && std::find(factors.begin(), factors.end(), -1) == factors.end();
        if (!sameColumns) {
            ui.warning(kTableChangedForResiduals);
            return false;
        }
        std::vector<int> responseColumns;
        for (const auto& r : state.responses)
            if (const int c = state.variableIndex(r.name); c >= 0)
                responseColumns.push_back(c);
        const WorkingFile file(snapshot);
        const WorkingColumns columns = readWorkingColumns(file, factors, responseColumns);

        for (const Response& response : state.responses) {
            const int column = state.variableIndex(response.name);
            const int analyses = static_cast<int>(response.transformations.size()) + 1;
            for (int a = 0; a < analyses; ++a) {
                const Transformation transformation =
                    a == 0 ? Transformation::None : response.transformations[static_cast<std::size_t>(a - 1)];
                if (column < 0 || columns.responseIsText.at(column)) {
                    visit(response.name, transformation, nullptr, "A variável resposta não é numérica.");
                    continue;
                }
                AnalysisRows::Failure failure = AnalysisRows::Failure::None;
                const AnalysisRows rows =
                    AnalysisRows::build(columns, snapshot, column, transformation, factors, failure);
                if (failure == AnalysisRows::Failure::IllegalTransformation)
                    visit(response.name, transformation, nullptr,
                          "Transformação ilegal para algum valor: resíduos não calculados.");
                else if (failure == AnalysisRows::Failure::NoData)
                    visit(response.name, transformation, nullptr,
                          "Nenhuma linha com todos os valores: resíduos não calculados.");
                else
                    visit(response.name, transformation, &rows, nullptr);
            }
        }
        return true;
    } catch (const Error& e) {
        ui.error(e.what());
    } catch (const std::exception&) {
        ui.error(anova_msg::kProbableBlankFields);
    }
    return false;
}

} // namespace

bool appendResidualChecks(const AnalysisState& state, const DataTable* table, ReportDocument& report,
                          Interaction& ui, std::vector<ResidualChecksResult>* record) {
    std::string text;
    const bool visited =
        visitAnalyses(state, table, ui,
                      [&](const std::string& response, Transformation transformation,
                          const AnalysisRows* rows, const char* skipped) {
                          ResidualChecksResult* entry = nullptr;
                          if (record != nullptr) {
                              entry = &record->emplace_back();
                              entry->response = response;
                              entry->transformation = static_cast<int>(transformation);
                              entry->transformationLabel = transformationLabel(transformation);
                              if (rows == nullptr)
                                  entry->skipped = skipped;
                          }
                          text += rows ? residualChecksText(state, *rows, response, transformation, entry)
                                       : skippedBlock(response, transformation, skipped);
                      });
    if (visited)
        report.append(text);
    return visited;
}

std::optional<std::vector<ResidualPlots>> residualPlots(const AnalysisState& state, const DataTable* table,
                                                        Interaction& ui) {
    std::vector<ResidualPlots> plots;
    const std::vector<std::vector<int>> terms = modelTerms(state);
    const bool visited =
        visitAnalyses(state, table, ui,
                      [&](const std::string& response, Transformation transformation,
                          const AnalysisRows* rows, const char*) {
                          if (rows == nullptr)
                              return;
                          bool converged = true;
                          const std::vector<Extended> residuals = modelResiduals(*rows, terms, converged);
                          if (!converged)
                              return;
                          std::vector<Extended> fitted(residuals.size());
                          for (std::size_t i = 0; i < residuals.size(); ++i)
                              fitted[i] = rows->values()[i] - residuals[i];
                          std::string analysis = response;
                          if (transformation != Transformation::None)
                              analysis += " - " + std::string(transformationLabel(transformation));
                          plots.push_back({analysis, residualsChart(fitted, residuals, analysis),
                                           normalQQChart(residuals, analysis)});
                      });
    if (!visited)
        return std::nullopt;
    return plots;
}

} // namespace kolpex
