/*
 * Fits the level means of a factor to a growing series of regression models and writes the section
 * that reports them. One cross-product matrix holds the intercept at index 0, the terms at 1..p
 * and the means at p + 1; sweeping one more index turns the previous model into the next. The
 * writers read coefficients, variances and residuals straight from that matrix, so they must run
 * between the sweep of their own model and the following one. The text is gathered in a string and
 * reaches the report once the last table is done.
 */
#include "anova_followup/RegressionOnLevels.h"

#include "anova_followup/LevelTerms.h"
#include "core/ReportFormat.h"
#include "numeric/Distributions.h"
#include "numeric/SweepMatrix.h"

#include <cmath>
#include <optional>
#include <stdexcept>

namespace kolpex {

namespace {

constexpr const char* kCrLf = "\r\n";

// Without error degrees of freedom the t and F tests have no distribution: their probabilities
// take the substitute the analysis-of-variance table prints in that case (shown as zeros), never
// a not-a-number.
constexpr Extended kNoProbability = 1e-6L;

// Doubles the upper tail at |t|, so the sign of the estimate does not matter. The degrees of
// freedom are tested first, so the distribution function is not called without any.
Extended TwoSidedT(std::int32_t errorDf, Extended t) {
    if (errorDf < 1)
        return kNoProbability;
    const Extended pr = 2 * (1 - StudentTCdf(errorDf, std::fabs(t)));
    return std::isnan(pr) ? kNoProbability : pr;
}

// A distribution value slightly above 1 would give a negative tail; 1e-4 takes its place.
Extended UpperF(std::int32_t df, std::int32_t errorDf, Extended fc) {
    if (errorDf < 1)
        return kNoProbability;
    const Extended pr = 1 - FCdf(df, errorDf, fc);
    if (std::isnan(pr))
        return kNoProbability;
    return pr < 0 ? 1e-4L : pr;
}

// Holds the input by reference, so the input must outlive the fit. The members are initialised in
// the order they are declared: p has to stay ahead of yIndex and sweep, which are computed from
// it.
struct Fit {
    const LevelRegressionInput& in;
    int p = 0;
    int k = 0;
    int yIndex = 0; // the means' column of the cross-product matrix
    SweepMatrix sweep;

    explicit Fit(const LevelRegressionInput& input)
        : in(input), p(static_cast<int>(input.termCodes.size())),
          k(static_cast<int>(input.levelMeans.size())), yIndex(p + 1), sweep(p + 2) {}

    // Terms are counted from 1, to match their index in the matrix, and levels from 0.
    int code(int term) const { return in.termCodes[static_cast<std::size_t>(term - 1)]; }
    Extended x(int level) const { return in.levelValues[static_cast<std::size_t>(level)]; }
    Extended mean(int level) const { return in.levelMeans[static_cast<std::size_t>(level)]; }
    Extended r() const { return in.harmonicReplication; }

    // The first term that cannot be evaluated at some level value, as the message naming both.
    std::optional<std::string> illegalTerm() const {
        // The term is the outer loop: if term 1 fails at the third level and term 2 at the first,
        // the message is about term 1.
        for (int t = 1; t <= p; ++t)
            for (int level = 0; level < k; ++level)
                if (!EvaluateLevelTerm(code(t), x(level)))
                    return IllegalTermMessage(code(t), x(level), in.factorName);
        return std::nullopt;
    }

    // Only called once illegalTerm() found none.
    Extended term(int t, int level) const { return *EvaluateLevelTerm(code(t), x(level)); }

    // Adds one vector per level, without weights. With two terms it is (1, term 1, term 2, mean),
    // the leading 1 standing for the intercept; the replication comes in later, through r().
    void accumulateLevels() {
        std::vector<Extended> z(static_cast<std::size_t>(p + 2));
        for (int level = 0; level < k; ++level) {
            z[0] = 1;
            for (int t = 1; t <= p; ++t) {
                z[static_cast<std::size_t>(t)] = term(t, level);
            }
            z[static_cast<std::size_t>(yIndex)] = mean(level);
            sweep.accumulate(z);
        }
    }

    // The residual sum of squares of the means, on the scale of single observations.
    Extended deviation() const { return r() * sweep.at(yIndex, yIndex); }

    // Counts the indices 0..last that really take part in the fit, the intercept included. The
    // table subtracts this count from the number of levels to get the degrees of freedom of the
    // deviation.
    int nonCollinearRows(int last) const {
        int n = 0;
        for (int j = 0; j <= last; ++j) {
            n += sweep.collinear(j) ? 0 : 1;
        }
        return n;
    }
};

// The magnitude picks the notation, so a large negative estimate also switches to scientific form.
std::string Estimate(Extended b) {
    return std::fabs(b) > 1e11L ? Sci(b, 22) : Fixed(b, 22, 6);
}
// No absolute value is needed here: WriteEstimates passes a square root or 1e-8.
std::string StandardError(Extended se) {
    return se >= 1e8L ? Sci(se, 15) : Fixed(se, 15, 8);
}
std::string TValue(Extended t) {
    return std::fabs(t) > 1e9L ? Sci(t, 12) : Fixed(t, 12, 3);
}

void WriteHeading(const LevelRegressionInput& in, std::string& out) {
    out += Rule();
    out += kCrLf;
    if (!in.breakdown) {
        out += "Regressão para a FV " + in.factorName + kCrLf;
        out += Rule();
        out += kCrLf;
    }
    const Extended r = in.harmonicReplication;
    out += "Média harmonica do número de repetições (r): " + General(r) + kCrLf;
    // One standard error serves all the means because r is an average replication: an error mean
    // square of 12 with r = 3 gives sqrt(4) = 2.
    out += "Erro padrão de cada média dessa FV: " + General(std::sqrt(in.errorMs / r)) + kCrLf;
    out += Rule();
    out += kCrLf;
    for (std::size_t j = 0; j < in.termCodes.size(); ++j) {
        out += "b" + std::to_string(j + 1) + " : " + LevelTermLabel(in.termCodes[j]) + kCrLf;
    }
    out += Rule() + "\r\n               Modelos reduzidos sequenciais" + kCrLf + Rule() + "\r\n\r\n";
}

// Reports the model made of the intercept and the first `model` terms. It relies on exactly those
// indices having been swept: the means' column then holds the coefficients and the diagonal the
// elements of the inverse cross-product matrix. d0 is the deviation left by the intercept alone,
// di the one left by this model.
void WriteEstimates(const Fit& fit, int model, Extended d0, Extended di, std::string& out,
                    RegressionModelResult* record) {
    for (int j = 0; j <= model; ++j) {
        if (fit.sweep.collinear(j)) {
            out += "Parâmetro(s) " + std::to_string(j) + " colinear(es) - XX é singular" + kCrLf;
        }
    }
    out += Rule() + kCrLf;
    out += std::string("                                              t para") + kCrLf;
    out += std::string("Parâmetro     Estimativa         SE          H0: Par=0        Pr>|t|") + kCrLf;
    out += Rule() + kCrLf;
    // The fitted values are means, so their error variance is the error mean square divided by r.
    // With a diagonal element of 0.5, an error mean square of 8 and r = 4, the variance of the
    // estimate is 0.5 * 2 = 1.
    const Extended variance = fit.in.errorMs / fit.r();
    for (int j = 0; j <= model; ++j) {
        const Extended b = fit.sweep.at(j, fit.yIndex);
        const Extended c = fit.sweep.at(j, j) * variance;
        // A variance of zero or less, as an error mean square of 0 gives, takes a tiny standard
        // error so that t can still be divided out.
        const Extended se = c <= 0 ? 1e-8L : std::sqrt(c);
        const Extended t = b / se;
        const Extended pr = TwoSidedT(fit.in.errorDf, t);
        out += "b" + std::to_string(j) + Estimate(b) + " " + StandardError(se) + " " + TValue(t) + " " +
               Fixed(pr, 14, 4) + " " + kCrLf;
        if (record != nullptr)
            record->estimates.push_back({j, fit.sweep.collinear(j), b, se, t, pr});
    }
    // The share of the variation among means that the model explains: d0 = 50 and di = 5 give 90%.
    // When all means are equal d0 is 0, and the small base avoids dividing by it.
    const Extended base = d0 == 0 ? 1e-5L : d0;
    const Extended r2 = 100 * (d0 - di) / base;
    if (record != nullptr)
        record->r2 = r2;
    out += Rule() + kCrLf;
    out += "R^2 = " + Fixed(r2, 4, 2) + "% " + kCrLf;
    out += Rule() + "\r\n\r\n\r\n";
}

// Needs the same matrix state as WriteEstimates. The prediction is b0 plus the coefficients times
// their terms at the level's X: b0 = 2, b1 = 3 and a term value of 4 give 14.
void WriteFittedMeans(const Fit& fit, int model, std::string& out, RegressionModelResult* record) {
    out += Rule() + kCrLf;
    out += std::string("Valores da variável") + kCrLf;
    out += std::string(" independente        Médias observadas      Médias estimadas") + kCrLf;
    out += Rule() + kCrLf;
    for (int level = 0; level < fit.k; ++level) {
        Extended fitted = fit.sweep.at(0, fit.yIndex);
        for (int j = 1; j <= model; ++j) {
            fitted += fit.sweep.at(j, fit.yIndex) * fit.term(j, level);
        }
        out += Fixed(fit.x(level), 16, 6) + "  " + Fixed(fit.mean(level), 19, 6) + "   " +
               Fixed(fitted, 19, 6) + kCrLf;
        if (record != nullptr)
            record->fitted.push_back({fit.x(level), fit.mean(level), fitted});
    }
    out += Rule() + "\r\n\r\n\r\n";
}

std::string TypeOneLine(std::int32_t df, Extended ss, Extended ms, Extended fc, Extended pr) {
    return Int(df, 4) + " " + Fixed(ss, 18, 6) + " " + Fixed(ms, 18, 6) + " " + Fixed(fc, 8, 3) + " " +
           Fixed(pr, 8, 3) + kCrLf;
}

// Runs after the last sweep, since the collinearity marks and the deviation `dp` must belong to
// the full model. `sequential` is indexed by term, with element 0 unused. The mean square of a
// term equals its sum of squares because a term brings one degree of freedom.
void WriteTypeOneTable(const Fit& fit, const std::vector<Extended>& sequential, Extended dp, std::string& out,
                       LevelRegressionResult* record) {
    const LevelRegressionInput& in = fit.in;
    out += std::string(" Somas de quadrados seqüenciais  - Tipo I (Type I)") + kCrLf;
    out += Rule() + kCrLf;
    out += std::string("Causas de Variação  G.L.            S.Q.              Q.M.") +
           "         Fc      Pr>F" + kCrLf;
    out += Rule() + kCrLf;
    for (int i = 1; i <= fit.p; ++i) {
        const Extended ss = sequential[static_cast<std::size_t>(i)];
        const Extended fc = in.errorMs <= 0 ? 1e-5L : ss / in.errorMs;
        const Extended pr = UpperF(1, in.errorDf, fc);
        // A collinear term is listed with 0 degrees of freedom, and nonCollinearRows leaves it out
        // too, so that degree stays with the deviation.
        const std::int32_t termDf = fit.sweep.collinear(i) ? 0 : 1;
        out += "b" + std::to_string(i) + std::string(17, ' ') + TypeOneLine(termDf, ss, ss, fc, pr);
        if (record != nullptr)
            record->sequential.push_back({termDf, ss, ss, fc, pr});
    }
    // Five levels and two independent terms leave 5 - 3 = 2. With three levels the same model
    // passes through every mean and leaves 0, where the mean square is set to 0 and no F
    // probability is computed.
    const int df = fit.k - fit.nonCollinearRows(fit.p);
    const Extended ms = df <= 0 ? Extended{0} : dp / df;
    const Extended fc = in.errorMs <= 0 ? 1e-5L : ms / in.errorMs;
    const Extended pr = df > 0 ? UpperF(df, in.errorDf, fc) : 1e-5L;
    out += "Desvio             " + TypeOneLine(df, dp, ms, fc, pr);
    if (record != nullptr)
        record->deviation = {df, dp, ms, fc, pr};
    out += "Erro               " + Int(in.errorDf, 4) + " " + Fixed(in.errorSs, 18, 6) + " " +
           Fixed(in.errorMs, 18, 6) + kCrLf;
    out += Rule() + "\r\n\r\n\r\n";
}

} // namespace

bool RunLevelRegression(const LevelRegressionInput& in, ReportDocument& report, Interaction& ui,
                        std::optional<LevelRegressionResult>* record) {
    if (!in.quantitative) {
        // Tested ahead of the size check, so a qualitative factor may come without level values.
        ui.warning(kQualitativeRegressionMessage);
        return false;
    }
    // Fit takes the number of levels from the means and indexes the values with it unchecked.
    if (in.levelValues.size() != in.levelMeans.size()) {
        throw std::invalid_argument("RunLevelRegression: one value of X is needed per level mean");
    }
    Fit fit(in);
    // A model with a term that has no value at some level would be fitted to a made-up value.
    if (const auto message = fit.illegalTerm()) {
        ui.warning(*message);
        return false;
    }
    // Has to follow the term check, because term() dereferences its result without testing it.
    fit.accumulateLevels();

    std::string out;
    WriteHeading(in, out);
    LevelRegressionResult result;
    LevelRegressionResult* kept = record != nullptr ? &result : nullptr;
    if (kept != nullptr) {
        result.termCodes = in.termCodes;
        for (const int code : in.termCodes)
            result.termLabels.emplace_back(LevelTermLabel(code));
    }

    // sequential[i] is the sum of squares term i adds; deviations[i] what model i leaves.
    std::vector<Extended> sequential(static_cast<std::size_t>(fit.p + 1), Extended{0});
    std::vector<Extended> deviations(static_cast<std::size_t>(fit.p + 1), Extended{0});
    // Sweeping the intercept leaves the sum of squares about the mean. Means 2, 4 and 6 go from 56
    // to 8, and with r = 3 deviations[0] is 24.
    fit.sweep.sweep(0);
    deviations[0] = fit.deviation();
    for (int i = 1; i <= fit.p; ++i) {
        fit.sweep.sweep(i);
        deviations[static_cast<std::size_t>(i)] = fit.deviation();
        // The drop in deviation is credited to the term just added, so the split depends on the
        // order of the terms. Deviations of 24, 6 and 1 give 18 and 5, which with the remaining 1
        // add up to 24.
        sequential[static_cast<std::size_t>(i)] =
            deviations[static_cast<std::size_t>(i - 1)] - deviations[static_cast<std::size_t>(i)];
        RegressionModelResult* model = nullptr;
        if (kept != nullptr) {
            // The pointer is valid until the next emplace_back, so it is fetched anew in each turn
            // and not kept.
            model = &result.models.emplace_back();
            model->terms = i;
        }
        WriteEstimates(fit, i, deviations[0], deviations[static_cast<std::size_t>(i)], out, model);
        WriteFittedMeans(fit, i, out, model);
    }
    WriteTypeOneTable(fit, sequential, deviations[static_cast<std::size_t>(fit.p)], out, kept);
    report.append(out);
    // Assigned at the very end, so the early returns above leave the caller's record untouched.
    if (record != nullptr)
        *record = std::move(result);
    return true;
}

} // namespace kolpex
