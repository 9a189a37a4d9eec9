/*
 * Turns the computed results held in an AnalysisState into two forms: the fixed-width text table
 * for the report, and a plain record of the same numbers. Both walk state.lines in model order and
 * then read state.totals, computing no statistics themselves, so the line results and totals must
 * be filled beforehand. Error lines are renamed and numbered the same way in both, which lets a
 * record row be matched to its printed row.
 */
#include "anova/AnovaTable.h"

#include "core/ReportFormat.h"
#include "core/Text.h"

namespace kolpex {

namespace {

constexpr std::size_t kLabelWidth = 20;

// Zero and negative values also fall below 1e-6 and so print in scientific form; fixed form would
// show 0.0000004 as 0.000000.
std::string sumOfSquaresText(Extended ss) {
    return ss > 1e9L || ss < 1e-6L ? Sci(ss, 18) : Fixed(ss, 18, 6);
}

// One column narrower than the SQ text: 1e9 itself still prints fixed, and 1000000000.000000 fills
// the 17 places exactly.
std::string meanSquareText(Extended ms) {
    return ms > 1e9L || ms < 1e-6L ? Sci(ms, 17) : Fixed(ms, 17, 6);
}

// There is no lower limit here, so an F of 0.0002 prints as 0.000.
std::string fText(Extended f) {
    return f > 10000000.0L ? Sci(f, 10) : Fixed(f, 10, 3);
}

} // namespace

std::string anovaTableText(const AnalysisState& state, const std::string& responseName,
                           Transformation transformation) {
    const std::string rule = Rule();
    std::string t;
    t += rule + "\r\n\r\n";
    t += " Variável analisada: " + responseName + "\r\n\r\n";
    t += " Opção de transformação: ";
    t += transformationLabel(transformation);
    t += "\r\n\r\n" + rule + "\r\n\r\n\r\n";
    t += "                     TABELA DE ANÁLISE DE VARIÂNCIA\r\n\r\n\r\n";
    t += rule + "\r\n";
    t += "FV                  "
         " "
         "  GL"
         " "
         "                SQ"
         " "
         "               QM"
         " "
         "        Fc"
         " "
         " Pr>Fc"
         "\r\n";
    t += rule + "\r\n";

    bool cut = false;
    int errorOrdinal = 0;
    for (const ModelLine& line : state.lines) {
        std::string label;
        // Numbers appear only with two or more error lines; the ordinal follows model order, so
        // the second error line becomes "erro 2".
        if (line.type == LineType::Error) {
            ++errorOrdinal;
            label = state.errorCount < 2 ? "erro  " : "erro " + std::to_string(errorOrdinal);
        } else if (charCount(line.text) <= kLabelWidth) {
            label = line.text;
        } else {
            // A label of exactly 20 characters stays whole; one of 21 is cut, and a single cut
            // label is enough to bring in the legend below.
            label = cutChars(line.text, kLabelWidth);
            cut = true;
        }
        const LineResult& r = line.result;
        t += padRight(label, kLabelWidth);
        t += " " + Int(r.df, 4);
        t += " " + sumOfSquaresText(r.ss);
        t += " " + meanSquareText(r.ms);
        // Error lines have no F or Pr, so their rows end after the mean square.
        if (line.type != LineType::Error) {
            t += " " + fText(r.f);
            t += " " + Fixed(r.pr, 5, 4);
        }
        t += "\r\n";
    }
    t += rule + "\r\n";

    const Totals& tot = state.totals;
    t += "Total corrigido     "
         " " +
         Int(tot.df, 4) + " ";
    // Unlike the rows, a total of zero or below 1e-6 stays in fixed form.
    t += tot.ss > 1e9L ? Sci(tot.ss, 18) : Fixed(tot.ss, 18, 6);
    t += "\r\n" + rule + "\r\n";

    for (std::size_t e = 0; e < tot.cv.size(); ++e) {
        t += state.errorCount < 2 ? std::string("CV  (%) = ") : "CV " + std::to_string(e + 1) + " (%) = ";
        t += Fixed(tot.cv[e], 18, 2) + "\r\n";
    }
    t += "Média geral: " + Fixed(tot.mean, 18, 7) +
         "      Número de observações: " + Fixed(tot.observations, 12, 0) + "\r\n";
    t += rule + "\r\n\r\n";

    if (cut) {
        t += "Obs. Codificações usadas para as FV do quadro de ANAVA\r\n";
        t += rule + "\r\n";
        // Lists every model line, not just the cut ones, numbered from 1 by position. Error lines
        // count too and show their own text instead of "erro n".
        for (std::size_t k = 0; k < state.lines.size(); ++k)
            t += std::to_string(k + 1) + ": " + state.lines[k].text + "\r\n";
        t += rule + "\r\n\r\n\r\n\r\n";
    }
    t += "\r\n\r\n\r\n";
    return t;
}

AnovaAnalysisResult anovaAnalysisResult(const AnalysisState& state, const std::string& responseName,
                                        Transformation transformation) {
    AnovaAnalysisResult a;
    a.response = responseName;
    a.transformation = static_cast<int>(transformation);
    a.transformationLabel = std::string(transformationLabel(transformation));
    int errorOrdinal = 0;
    for (const ModelLine& line : state.lines) {
        AnovaRowResult row;
        row.error = line.type == LineType::Error;
        if (row.error) {
            ++errorOrdinal;
            row.source = state.errorCount < 2 ? "erro" : "erro " + std::to_string(errorOrdinal);
        } else {
            // The full text is kept, since the record has no column width; f and pr stay unset on
            // error lines.
            row.source = line.text;
            row.f = line.result.f;
            row.pr = line.result.pr;
        }
        row.df = line.result.df;
        row.ss = line.result.ss;
        row.ms = line.result.ms;
        a.rows.push_back(std::move(row));
    }
    const Totals& tot = state.totals;
    a.totalDf = tot.df;
    a.totalSs = tot.ss;
    a.cv = tot.cv;
    a.mean = tot.mean;
    a.observations = tot.observations;
    return a;
}

} // namespace kolpex
