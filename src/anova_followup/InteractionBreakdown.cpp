/*
 * Tests one factor of a multi-factor model line separately inside each combination of the other
 * factors and runs the requested follow-up there. Rows are reduced to cells, cells are gathered
 * into codings, and a loop over the codings computes the F test, a table row and the follow-up
 * text. All codings share one error term. The variance table and the follow-up sections grow side
 * by side as two texts and reach the current report only after the loop.
 */
#include "anova_followup/InteractionBreakdown.h"

#include "anova/ModelLanguage.h"
#include "anova/WorkingRecord.h"
#include "anova_followup/Contrasts.h"
#include "anova_followup/FollowUpDispatcher.h"
#include "anova_followup/MeansReport.h"
#include "core/ReportFormat.h"
#include "core/Text.h"
#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

namespace {

const std::string kRule = Rule();

// Words each followed by a blank, a new line begun when one would pass 80 characters.
std::string wrapped(std::string line, const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) {
        // The 1 is the blank after the word: a line of 75 characters still takes a word of 4, one
        // of 76 does not. A word too long for any line stands alone, without an empty line before
        // it.
        if (charCount(line) + charCount(w) + 1 > 80 && !line.empty()) {
            out += line + "\r\n";
            line.clear();
        }
        line += w + " ";
    }
    return out + line + "\r\n";
}

std::string slotValue(const WorkingFile& file, std::int64_t record, int column) {
    return LevelLabel(file, record, column);
}

std::string ssText(Extended x, int w) {
    // With six decimals, 1e9 already takes 17 characters, the narrower of the two widths used in
    // the table, so larger values switch to scientific form.
    return x > 1e9L ? Sci(x, w) : Fixed(x, w, 6);
}

// Each heading stops in mid-sentence; the caller goes on with the broken-down factor and the
// coding number.
const char* followUpHeading(TestCode code) {
    switch (code) {
    case TestCode::Tukey:
        return "Teste de Tukey para o \r\n";
    case TestCode::Snk:
        return "Teste de Student-Newman-Keuls para o \r\n";
    case TestCode::Bonferroni:
        return "Teste de t de Student (Bonferroni) para o \r\n";
    case TestCode::Lsd:
        return "Teste de t de Student (LSD) para o \r\n";
    case TestCode::ScottKnott:
        return "Teste de Scott-Knott (1974) para o \r\n";
    case TestCode::Contrasts:
        return "Contraste entre médias para o \r\n";
    case TestCode::Regression:
        return "Análise de regressão para o \r\n";
    case TestCode::None:
        break;
    }
    return "";
}

Extended breakdownProbability(std::int32_t df, const ErrorTerm& error, Extended f) {
    if (error.df < 1 || df < 1)
        return 1e-6L;
    Extended p;
    // Large ratios use the Peizer-Pratt form, among them the 1e99 that stands for F when the error
    // mean square is not positive.
    if (f >= 100)
        p = 1 - FCdfPeizerPratt(df, error.df, f, DistributionCopy::FollowUp);
    else if (f <= 1e-10L)
        p = 1;
    else
        p = 1 - FCdf(df, error.df, f, DistributionCopy::FollowUp);
    // One minus a value close to 1 can round to zero or below; the floor keeps p positive.
    return p <= 0 ? 1e-6L : p;
}

// The data of one combination of the other factors. A firstRecord of 0 means not yet set, since
// records count from 1. ss stays uncorrected for the coding's own mean until the report loop
// subtracts that part.
struct Coding {
    MeansTable means;
    std::int64_t firstRecord = 0;
    Extended ss = 0;
};

} // namespace

std::int32_t SatterthwaiteDf(Extended msA, std::int32_t dfA, Extended msB, std::int32_t dfB, Extended b) {
    const Extended bB = b * msB;
    Extended denominator = 0;
    if (dfA > 0)
        denominator += msA * msA / dfA;
    if (dfB > 0)
        denominator += bB * bB / dfB;
    if (denominator <= 0)
        return 0;
    // For example, msA 10 with 4 degrees of freedom and msB 5 with 10, b 2: bB is 10, the
    // denominator 100/4 + 100/10 = 35, and 400/35 = 11.43 gives 11.
    const Extended nu = (msA + bB) * (msA + bB) / denominator;
    return static_cast<std::int32_t>(std::nearbyint(nu)); // the default rounding: halves to even
}

ErrorTerm BreakdownErrorTerm(const AnalysisState& state, int line, const OptionSlot& request) {
    if (!request.complexVariance.used)
        return SourceErrorTerm(state, line);
    std::vector<const LineResult*> errors;
    for (const ModelLine& l : state.lines)
        if (l.type == LineType::Error)
            errors.push_back(&l.result);
    const auto order = [&](Extended o) -> const LineResult& {
        // The order counts from 1 over the error lines alone, as they come in state.lines; a
        // fractional part is dropped.
        const auto i = static_cast<std::size_t>(o);
        if (i < 1 || i > errors.size())
            throw Error("ordem de erro fora do quadro");
        return *errors[i - 1];
    };
    const ComplexVariance& cv = request.complexVariance;
    const LineResult& a = order(cv.qmeaOrder);
    const LineResult& b = order(cv.qmebOrder);
    ErrorTerm e;
    e.ms = (a.ms + cv.b * b.ms) / cv.k;
    // The divisor k is not passed on: it would scale both terms alike and cancel out of the
    // degrees of freedom. It does change ms, and through it ss.
    e.df = SatterthwaiteDf(a.ms, a.df, b.ms, b.df, cv.b);
    e.ss = static_cast<Extended>(e.df) * e.ms;
    return e;
}

void InteractionBreakdown(FollowUpContext& context, int line, int slot, StudentizedRangeCache& cache) {
    ModelLine& source = context.state.lines[static_cast<std::size_t>(line)];
    // Held by reference because a normalised alpha may be written back to the slot further down.
    OptionSlot& request = source.slots[static_cast<std::size_t>(slot)];
    if (request.test == TestCode::None)
        return;
    const std::vector<std::string> factors = factorList(source.text, source.type);
    const int position = request.breakdownFactor;
    // The position counts from 1 in the order in which factorList gives the factors.
    if (position < 1 || position > static_cast<int>(factors.size()))
        throw Error("fator do desdobramento inválido");
    const std::string& broken = factors[static_cast<std::size_t>(position - 1)];
    std::vector<std::string> others;
    std::vector<int> otherColumns;
    for (std::size_t i = 0; i < factors.size(); ++i)
        if (static_cast<int>(i) != position - 1) {
            others.push_back(factors[i]);
            otherColumns.push_back(context.state.variableIndex(factors[i]));
        }
    const int brokenColumn = context.state.variableIndex(broken);
    std::vector<int> allColumns = otherColumns;
    allColumns.push_back(brokenColumn);
    for (const int c : allColumns)
        if (c < 0)
            throw Error("fator ausente da tabela");

    // Cells of (others..., broken) are numbered in sorted order: codings in order, and within a
    // coding the levels of the broken-down factor in order.
    const AnalysisRows& rows = context.rows;
    const Grouping codingOf = rows.group(otherColumns);
    const Grouping cellOf = rows.group(allColumns);
    const std::size_t cells = cellOf.cellCount;
    std::vector<std::int64_t> count(cells, 0);
    std::vector<Extended> sum(cells, 0), deviation(cells, 0);
    std::vector<std::uint32_t> cellCoding(cells, 0), lastRow(cells, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::uint32_t c = cellOf.cell[i];
        ++count[c];
        sum[c] += rows.values()[i];
        deviation[c] += rows.deviations()[i];
        // Overwriting on each row does no harm: the cell columns include all the coding columns,
        // so every row of a cell has the same coding. Likewise any row of the cell would do for
        // finding its labels.
        cellCoding[c] = codingOf.cell[i];
        lastRow[c] = rows.rows()[i];
    }
    std::vector<Coding> codings(codingOf.cellCount);
    std::vector<Extended> codingDeviation(codingOf.cellCount, 0);
    std::vector<std::int64_t> codingCount(codingOf.cellCount, 0);
    for (std::size_t c = 0; c < cells; ++c) {
        Coding& coding = codings[cellCoding[c]];
        LevelMean m;
        m.n = static_cast<Extended>(count[c]);
        m.mean = sum[c] / m.n;
        // Levels are numbered within the coding, in the order of its cells, so the number alone
        // does not identify a level of the factor. The label is found through lastRow, turned here
        // from a zero-based row into a record number.
        m.level = static_cast<std::int32_t>(coding.means.levels.size()) + 1;
        m.lastRow = static_cast<std::int32_t>(lastRow[c]) + 1;
        coding.means.levels.push_back(m);
        if (coding.firstRecord == 0)
            coding.firstRecord = m.lastRow;
        // Sums of squares from deviations off the overall mean keep the digits a common offset
        // would cancel.
        coding.ss += deviation[c] * deviation[c] / m.n;
        codingDeviation[cellCoding[c]] += deviation[c];
        codingCount[cellCoding[c]] += count[c];
    }

    const ErrorTerm error = BreakdownErrorTerm(context.state, line, request);
    std::string table = kRule + "\r\nAnálise do desdobramento de " + broken + " dentro de cada nível de:\r\n";
    table += wrapped("", others);
    table +=
        kRule + "\r\n\r\n\r\n                     TABELA DE ANÁLISE DE VARIÂNCIA\r\n\r\n" + kRule + "\r\n";
    table += "FV                     GL                 SQ                QM        Fc  Pr>Fc\r\n" + kRule +
             "\r\n";
    std::string codingTable = "Codificação usada para o desdobramento\r\n" + wrapped("cod. ", others);

    const ComparisonMethod* method = comparisonMethod(request.test);
    Extended alpha = request.alpha;
    if (method != nullptr) {
        // Done once, before the loop, so that every coding is tested at the same level. Contrasts
        // and regression have no comparison method and use the slot's alpha as it stands.
        alpha = method->normaliseAlpha(request.alpha);
        if (method->writesAlphaBack)
            request.alpha = alpha;
    }
    MeansWorkFile meansFile;
    ReportDocument& out = context.startup;
    BreakdownTableResult breakdownRecord{source.text, broken, others, {}, error.df, error.ss, error.ms};
    for (std::size_t c = 0; c < codings.size(); ++c) {
        Coding& coding = codings[c];
        const int number = static_cast<int>(c) + 1;
        std::vector<std::string> values;
        for (const int col : otherColumns)
            values.push_back(slotValue(context.file, coding.firstRecord, col));
        codingTable += wrapped(std::to_string(number) + "  = ", values);

        MeansTable& means = coding.means;
        const int levels = means.size();
        Extended inverse = 0;
        for (const LevelMean& m : means.levels)
            inverse += 1 / m.n;
        // The harmonic mean of the cell sizes: sizes 2 and 4 give 2 / (1/2 + 1/4) = 2.667. It
        // serves as the common replication in the standard error of a mean.
        means.harmonicReplication = static_cast<Extended>(levels) / inverse;
        const Extended total = codingDeviation[c];
        // Removes the coding's own mean. Two levels of 2 rows with deviation sums 4 and -2 give
        // 16/2 + 4/2 = 10, less 2 * 2 / 4 = 1, hence 9.
        const Extended ss = coding.ss - total * total / static_cast<Extended>(codingCount[c]);
        const std::int32_t df = levels - 1;
        const Extended ms = df < 1 ? 0 : ss / df;
        // Without a positive error mean square there is nothing to divide by; the huge value takes
        // the place of F and prints in scientific form.
        const Extended f = error.ms <= 0 ? 1e99L : ms / error.ms;
        const Extended p = breakdownProbability(df, error, f);
        table += padRight(cutChars(broken, 17), 17) + "/" + std::to_string(number) + " " + Int(df, 4) + " " +
                 ssText(ss, 18) + " " + ssText(ms, 17) + " " + (f > 1e7L ? Sci(f, 10) : Fixed(f, 10, 3)) +
                 " " + Fixed(p, 5, 4) + "\r\n";
        breakdownRecord.rows.push_back({number, values, df, ss, ms, f, p});

        out.append(std::string(followUpHeading(request.test)) + "desdobramento de " + broken +
                   " dentro da codificação:\r\n " + std::to_string(number) +
                   "\r\nObs. Identifique a codificação conforme valores apresentados anteriormente\r\n");
        MeansFollowUpResult* record = nullptr;
        // Contrasts and regression get their means recorded here, in level order. For the
        // comparison methods the record is made after sorting and MeansTestSection fills in the
        // rest. A null record means that only the text is produced.
        if (method == nullptr)
            if ((record = NewFollowUpRecord(context, source.text, broken, request.test)) != nullptr) {
                record->coding = number;
                record->codingLevels = values;
                record->alpha = request.alpha;
                recordMeans(means, context.file, brokenColumn, *record);
                record->standardError = std::sqrt(error.ms / means.harmonicReplication);
            }
        if (method != nullptr) {
            // The grouping rules need ascending means, and the record's group labels are assigned
            // by sorted position, so the sort has to come first.
            SortMeansAscending(means, 1, levels);
            meansFile.store(means);
            record = NewFollowUpRecord(context, source.text, broken, request.test);
            if (record != nullptr) {
                record->coding = number;
                record->codingLevels = values;
            }
            out.append(MeansTestSection(*method, means, error, alpha, broken, context.file, brokenColumn,
                                        cache, true, record));
        } else if (request.test == TestCode::Contrasts) {
            meansFile.store(means);
            const ContrastPrompt prompt{
                source.text, context.state.responses[static_cast<std::size_t>(context.response)].name, number,
                ContrastLevelLabels(context, means, brokenColumn)};
            // A false result marks the whole follow-up as failed, but the remaining codings are
            // still processed.
            if (!RunContrasts(request.contrasts, prompt, means, broken, error, request.alpha, out, context.ui,
                              record))
                context.state.followUpFailed = true;
        } else if (request.test == TestCode::Regression) {
            meansFile.store(means);
            RunLevelRegressionOnMeans(context, request, means, brokenColumn, broken, error, true, out,
                                      record);
        }
    }
    // The 19 characters match a row label above: 17 for the factor, the slash and a one-digit
    // coding number.
    table += padRight("Erro    ", 19) + " " + Int(error.df, 4) + " " + ssText(error.ss, 18) + " " +
             ssText(error.ms, 17) + "\r\n" + kRule + "\r\n\r\n" + codingTable + "\r\n\r\n";
    if (context.state.record != nullptr && !context.state.record->analyses.empty())
        context.state.record->analyses.back().breakdowns.push_back(std::move(breakdownRecord));
    // The table and the coding list go first, because the follow-up sections refer back to the
    // codings by number. Clearing the start-up report afterwards keeps these sections from staying
    // there as well.
    context.report.append(table);
    context.report.append(out.text());
    out.clear();
}

} // namespace kolpex
