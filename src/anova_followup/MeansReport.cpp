#include "anova_followup/MeansReport.h"

#include "anova/WorkingRecord.h"
#include "anova_followup/MeanGrouping.h"
#include "core/ReportFormat.h"
#include "core/Text.h"

#include <cmath>

namespace kolpex {

namespace {
const std::string kRule = Rule();
}

std::string LevelLabel(const WorkingFile& file, std::int64_t record, int factorColumn) {
    const unsigned char* slot = file.slot(record, factorColumn);
    if (working_record::isNumeric(slot))
        return General(working_record::readNumeric(slot));
    return cp1252ToUtf8(working_record::readText(slot));
}

std::string LsdHeading(const ComparisonMethod& method, const std::string& column, Extended dms,
                       Extended alpha) {
    return kRule + "\r\n" + method.title + column + "\r\n" + kRule + "\r\n\r\n\r\nDMS: " + General(dms) +
           "  NMS: " + General(alpha) + "\r\n" + kRule + "\r\n\r\n\r\n";
}

std::string SnkHeading(const std::string& column, Extended alpha) {
    return kRule + "\r\nTeste SNK para a FV " + column +
           "\r\nMédias                DMS \r\n  NMS: " + General(alpha) + "\r\n" + kRule + "\r\n";
}

std::string ScottKnottHeading(const std::string& column) {
    return kRule + "\r\nTeste Scott-Knott (1974) para a FV " + column + "\r\n" + kRule + "\r\n";
}

std::string ScottKnottAlphaLines(Extended alpha) {
    return "\r\n  NMS: " + General(alpha) + "\r\n" + kRule + "\r\n\r\n\r\n";
}

std::string PrintMeansGroups(const MeansTable& sorted, const std::vector<MeanGroup>& groups,
                             const ErrorTerm& error, bool compactLabels, const WorkingFile& file,
                             int factorColumn) {
    const Extended r = sorted.harmonicReplication;
    std::string text =
        "Média harmonica do número de repetições (r): " + General(r) +
        "\r\nErro padrão: " + General(std::sqrt(error.ms / r)) + "\r\n" + kRule + "\r\n\r\n\r\n" +
        "Tratamentos                             Médias      Resultados do teste \r\n" + kRule + "\r\n";
    std::vector<std::string> labels;
    labels.reserve(groups.size());
    for (std::size_t j = 0; j < groups.size(); ++j)
        labels.push_back("a" + std::to_string(j + 1) + " ");
    const std::string blank = "   ";
    for (int i = 1; i <= sorted.size(); ++i) {
        const LevelMean& m = sorted.levels[static_cast<std::size_t>(i - 1)];
        text += padRight(cutChars(LevelLabel(file, m.lastRow, factorColumn), 30), 30);
        text += ' ';
        text += Fixed(m.mean, 16, 6);
        text += ' ';
        for (std::size_t j = 0; j < groups.size(); ++j) {
            if (groups[j].first <= i && i <= groups[j].last)
                text += labels[j];
            else if (!compactLabels)
                text += blank;
        }
        text += "\r\n";
    }
    text += kRule + "\r\n\r\n\r\n";
    return text;
}

std::string MeansTestSection(const ComparisonMethod& method, const MeansTable& sorted, const ErrorTerm& error,
                             Extended alpha, const std::string& column, const WorkingFile& file,
                             int factorColumn, StudentizedRangeCache& cache, bool breakdown) {
    GroupsTable groups;
    std::string text;
    bool compact = false;
    switch (method.code) {
    case TestCode::Snk:
        text = breakdown ? kRule + "\r\nMédias                DMS \r\n  NMS: " + General(alpha) + "\r\n"
                         : SnkHeading(column, alpha);
        text += SnkGroups(sorted, SnkCriticalDifference(sorted, error, alpha, cache), groups);
        break;
    case TestCode::ScottKnott:
        ScottKnottGroups(sorted, error, alpha, groups);
        text = (breakdown ? std::string() : ScottKnottHeading(column)) + ScottKnottAlphaLines(alpha);
        compact = true;
        break;
    default: {
        const Extended dms = LeastSignificantDifference(method, sorted.size(), error,
                                                        sorted.harmonicReplication, alpha, cache);
        DmsGroups(sorted, dms, groups);
        text = LsdHeading(method, column, dms, alpha);
        break;
    }
    }
    return text + PrintMeansGroups(sorted, groups.readAll(), error, compact, file, factorColumn);
}

} // namespace kolpex
