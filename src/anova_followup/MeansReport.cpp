/*
 * Builds the text of a means comparison and, when a record is passed, its structured counterpart.
 * MeansTestSection picks the grouping rule by method, reads the groups back from the work table
 * and uses the same list for the record and for PrintMeansGroups, so both carry the same labels.
 * Level names are looked up in the working file through each mean's lastRow.
 */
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
    // Text levels are converted from code page 1252, while a numeric level is formatted straight
    // from its value.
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
        // One column per group: with groups 1..2 and 2..3 the third mean gets three blanks and
        // then a2, so the labels of a group line up. compactLabels leaves the blanks out, which
        // suits a partition, where each mean has a single label.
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
                             int factorColumn, StudentizedRangeCache& cache, bool breakdown,
                             MeansFollowUpResult* record) {
    // The table and its work file last for this call only, so the groups are read into memory
    // before the report is built.
    GroupsTable groups;
    std::vector<CriticalValue> critical;
    std::string text;
    bool compact = false;
    switch (method.code) {
    case TestCode::Snk:
        // In a breakdown the caller has already printed the name of the test, so only the column
        // heading and the level remain.
        text = breakdown ? kRule + "\r\nMédias                DMS \r\n  NMS: " + General(alpha) + "\r\n"
                         : SnkHeading(column, alpha);
        {
            const auto difference = SnkCriticalDifference(sorted, error, alpha, cache);
            text += SnkGroups(sorted, difference, groups);
            // Asks the same function that formed the groups, so the recorded differences are the
            // ones applied, widest span first. A single mean records none.
            if (record != nullptr)
                for (int span = sorted.size(); span >= 2; --span)
                    critical.push_back({span, difference(span)});
            break;
        }
    case TestCode::ScottKnott:
        ScottKnottGroups(sorted, error, alpha, groups);
        text = (breakdown ? std::string() : ScottKnottHeading(column)) + ScottKnottAlphaLines(alpha);
        compact = true;
        break;
    // The remaining methods apply one difference to all pairs. It is recorded with the number of
    // means as its span, and the heading is the same inside and outside a breakdown.
    default: {
        const Extended dms = LeastSignificantDifference(method, sorted.size(), error,
                                                        sorted.harmonicReplication, alpha, cache);
        DmsGroups(sorted, dms, groups);
        critical.push_back({sorted.size(), dms});
        text = LsdHeading(method, column, dms, alpha);
        break;
    }
    }
    const std::vector<MeanGroup> all = groups.readAll();
    if (record != nullptr) {
        record->alpha = alpha;
        record->standardError = std::sqrt(error.ms / sorted.harmonicReplication);
        record->criticalValues = critical;
        // Must come before the labels are added: it rebuilds the record's means with empty group
        // lists, in sorted order, so entry i - 1 is position i. A second group 2..3 then adds a2
        // to entries 1 and 2.
        recordMeans(sorted, file, factorColumn, *record);
        for (std::size_t j = 0; j < all.size(); ++j)
            for (int i = all[j].first; i <= all[j].last; ++i)
                record->means[static_cast<std::size_t>(i - 1)].groups.push_back("a" + std::to_string(j + 1));
    }
    return text + PrintMeansGroups(sorted, all, error, compact, file, factorColumn);
}

// Plain lower-case names without accents, unlike the report headings; None gives an empty string.
const char* followUpName(TestCode code) {
    switch (code) {
    case TestCode::Tukey:
        return "tukey";
    case TestCode::Snk:
        return "snk";
    case TestCode::Bonferroni:
        return "bonferroni";
    case TestCode::Lsd:
        return "lsd";
    case TestCode::ScottKnott:
        return "scott-knott";
    case TestCode::Contrasts:
        return "contrastes";
    case TestCode::Regression:
        return "regressao";
    case TestCode::None:
        break;
    }
    return "";
}

// Keeps the order of the table it is given: ascending after a comparison test, by level for
// contrasts and regression. Means already in the record are replaced.
void recordMeans(const MeansTable& means, const WorkingFile& file, int factorColumn,
                 MeansFollowUpResult& record) {
    record.harmonicReplication = means.harmonicReplication;
    record.means.clear();
    for (const LevelMean& m : means.levels)
        record.means.push_back({LevelLabel(file, m.lastRow, factorColumn), m.mean, m.n, {}});
}

} // namespace kolpex
