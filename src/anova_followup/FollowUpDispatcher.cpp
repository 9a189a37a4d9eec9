#include "anova_followup/FollowUpDispatcher.h"

#include "anova/ModelLanguage.h"
#include "anova/WorkingRecord.h"
#include "anova_followup/Contrasts.h"
#include "anova_followup/FollowUpMessages.h"
#include "anova_followup/InteractionBreakdown.h"
#include "anova_followup/MeanGrouping.h"
#include "anova_followup/MeansReport.h"
#include "anova_followup/RegressionOnLevels.h"
#include "core/ReportFormat.h"
#include "core/Text.h"

#include <cmath>
#include <memory>

namespace kolpex {

ErrorTerm SourceErrorTerm(const AnalysisState& state, int line) {
    for (int j = line; j < state.lineCount(); ++j) {
        const ModelLine& l = state.lines[static_cast<std::size_t>(j)];
        if (l.type == LineType::Error)
            return {l.result.df, l.result.ss, l.result.ms};
    }
    throw Error("a fonte de variação não tem linha de erro abaixo dela");
}

void RunLevelRegressionOnMeans(FollowUpContext& context, const OptionSlot& request, const MeansTable& means,
                               int column, const std::string& columnName, const ErrorTerm& error,
                               bool breakdown, ReportDocument& report, MeansFollowUpResult* record) {
    LevelRegressionInput in;
    in.factorName = columnName;
    in.breakdown = breakdown;
    in.quantitative = working_record::isNumeric(context.file.slot(means.levels.front().lastRow, column));
    for (const LevelMean& m : means.levels) {
        const unsigned char* slot = context.file.slot(m.lastRow, column);
        in.levelValues.push_back(working_record::isNumeric(slot) ? working_record::readNumeric(slot) : 0);
        in.levelMeans.push_back(m.mean);
    }
    in.harmonicReplication = means.harmonicReplication;
    in.errorDf = error.df;
    in.errorSs = error.ss;
    in.errorMs = error.ms;
    in.termCodes = request.regressionTerms;
    if (record != nullptr)
        record->error = ErrorLineResult{error.df, error.ss, error.ms};
    if (!RunLevelRegression(in, report, context.ui, record != nullptr ? &record->regression : nullptr))
        context.state.followUpFailed = true;
}

std::vector<std::string> ContrastLevelLabels(const FollowUpContext& context, const MeansTable& means,
                                             int column) {
    std::vector<std::string> labels;
    for (const LevelMean& m : means.levels) {
        const unsigned char* slot = context.file.slot(m.lastRow, column);
        labels.push_back(working_record::isNumeric(slot) ? Fixed(working_record::readNumeric(slot), 16, 0)
                                                         : cp1252ToUtf8(working_record::readText(slot)));
    }
    return labels;
}

MeansFollowUpResult* NewFollowUpRecord(FollowUpContext& context, const std::string& source,
                                       const std::string& factor, TestCode test) {
    AnovaResults* record = context.state.record;
    if (record == nullptr || record->analyses.empty())
        return nullptr;
    MeansFollowUpResult& entry = record->analyses.back().followUps.emplace_back();
    entry.source = source;
    entry.factor = factor;
    entry.test = followUpName(test);
    return &entry;
}

void MainEffectFollowUp(FollowUpContext& context, int line, int slot, StudentizedRangeCache& cache) {
    ModelLine& source = context.state.lines[static_cast<std::size_t>(line)];
    OptionSlot& request = source.slots[static_cast<std::size_t>(slot)];
    if (request.test == TestCode::None)
        return;

    const std::vector<std::string> factors = factorList(source.text, source.type);
    const int column = factors.empty() ? -1 : context.state.variableIndex(factors.front());
    if (column < 0)
        throw Error("fator ausente da tabela");
    const std::string& columnName = factors.front();
    const ErrorTerm error = SourceErrorTerm(context.state, line);

    MeansTable means = BuildMeansTable(context.rows, column);
    if (means.size() == 0)
        return;
    MeansFollowUpResult* record = nullptr;
    if (request.test == TestCode::Regression || request.test == TestCode::Contrasts)
        if ((record = NewFollowUpRecord(context, source.text, columnName, request.test)) != nullptr) {
            record->alpha = request.alpha;
            recordMeans(means, context.file, column, *record);
            record->standardError = std::sqrt(error.ms / means.harmonicReplication);
        }
    if (request.test == TestCode::Regression) {
        MeansWorkFile meansFile;
        meansFile.store(means);
        RunLevelRegressionOnMeans(context, request, means, column, columnName, error, false, context.report,
                                  record);
        return;
    }
    if (request.test == TestCode::Contrasts) {
        MeansWorkFile meansFile;
        meansFile.store(means);
        const ContrastPrompt prompt{source.text,
                                    context.state.responses[static_cast<std::size_t>(context.response)].name,
                                    0, ContrastLevelLabels(context, means, column)};
        if (!RunContrasts(request.contrasts, prompt, means, columnName, error, request.alpha, context.report,
                          context.ui, record))
            context.state.followUpFailed = true;
        return;
    }
    const ComparisonMethod* method = comparisonMethod(request.test);
    if (method == nullptr)
        return;
    SortMeansAscending(means, 1, means.size());
    MeansWorkFile meansFile;
    meansFile.store(means);
    const Extended alpha = method->normaliseAlpha(request.alpha);
    if (method->writesAlphaBack)
        request.alpha = alpha;
    context.report.append(
        MeansTestSection(*method, means, error, alpha, columnName, context.file, column, cache, false,
                         NewFollowUpRecord(context, source.text, columnName, request.test)));
}

void RunSourceFollowUps(FollowUpContext& context, int line, StudentizedRangeCache& cache) {
    const ModelLine& source = context.state.lines[static_cast<std::size_t>(line)];
    if (source.type != LineType::MainEffect) {
        // A breakdown has no trap of its own: a fault ends it and the driver reports it.
        for (int slot = 0; slot < source.optionCount; ++slot)
            InteractionBreakdown(context, line, slot, cache);
        return;
    }
    for (int slot = 0; slot < source.optionCount; ++slot) {
        try {
            MainEffectFollowUp(context, line, slot, cache);
        } catch (const std::exception&) {
            context.ui.error(followup_msg::kDataProblem);
        }
    }
}

FollowUpRunner MakeFollowUpRunner() {
    auto cache = std::make_shared<StudentizedRangeCache>();
    return [cache](FollowUpContext& context, int line) { RunSourceFollowUps(context, line, *cache); };
}

} // namespace kolpex
