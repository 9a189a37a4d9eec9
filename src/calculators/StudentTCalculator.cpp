/*
 * Finds the upper tail probability of a t value, or the t value for a given upper tail, with an
 * optional non-centrality. Up to a limit on the degrees of freedom it uses the non-central t
 * functions; above it, the standard normal replaces them and the user is told that the answer is
 * the central one. A quantile must lead back to the typed p before it is accepted. The report
 * block is written last, so refused requests add nothing to it.
 */
#include "calculators/StudentTCalculator.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "numeric/Distributions.h"

#include <cmath>

namespace kolpex {

std::optional<std::string> calculateStudentTWithResult(const StudentTRequest& request, Interaction& ui,
                                                       ReportDocument& startup, CalculatorResult* result) {
    const auto df = typedCalculatorReal(request.df);
    // Below kStudentTSmallestDf and beyond kStudentTLargestNcp the series of the distribution
    // function no longer converges to its value (P(T >= 2) came out 0 for v = 1e-20).
    if (!df || *df < kStudentTSmallestDf) {
        ui.error("Valor inválido dos graus de liberdade (v)!");
        return std::nullopt;
    }
    const auto ncp = typedCalculatorReal(request.ncp);
    // Decides, for both modes, which functions are used, whether the limit on the non-centrality
    // applies and whether the report mentions it.
    const bool central = *df > kStudentTLargestDf;
    Extended tc = 0;
    Extended p = 0;
    std::string field;
    int fault = 0;
    if (request.mode == CalculatorMode::Probability) {
        const auto t = typedCalculatorReal(request.value);
        // The non-centrality must be a number even when it is not used, but its size matters only
        // when it is: 5000 is refused with v = 10 and accepted with v = 1e16.
        if (!ncp || !t || (!central && std::fabs(*ncp) > kStudentTLargestNcp)) {
            ui.error("Valor inválido de tc ou do pârametro de não-centralidade!");
            return std::nullopt;
        }
        tc = *t;
        if (!central) {
            p = upperTail(NoncentralTCdf(*ncp, *df, tc, fault));
        } else {
            p = upperTail(NormalCdf(tc));
            ui.information(
                "Importante: devido ao alto valor dos graus de liberdade\rapenas a probabilidade do t "
                "central foi obtida!");
        }
        field = SciField(p, 35);
    } else {
        const auto typed = typedCalculatorReal(request.value);
        if (!ncp || !typed || *typed <= 0 || *typed >= 1 ||
            (!central && std::fabs(*ncp) > kStudentTLargestNcp)) {
            ui.error("Valor inválido de p ou do parâmetro de centralidade!");
            return std::nullopt;
        }
        p = *typed;
        if (!central)
            tc = NoncentralTQuantile(*ncp, *df, 1 - p, fault);
        else
            tc = NormalQuantile(1 - p);
        int cdfFault = 0;
        const Extended back = upperTail(central ? NormalCdf(tc) : NoncentralTCdf(*ncp, *df, tc, cdfFault));
        // Refused if the quantile routine set a fault or if tc does not reproduce p.
        if (fault != 0 || !quantileGivesBack(p, back)) {
            ui.error(kQuantileOutOfReach);
            return std::nullopt;
        }
        // Shown only after the check, so a refused quantile gives the error message alone.
        if (central)
            ui.information(
                "Importante: devido ao alto valor dos graus de liberdade\rapenas o quantil do t central "
                "foi obtido!");
        field = FixedField(tc, 35, 18);
    }
    std::string block = Rule() + "\r\n";
    block += "Graus de Liberdade (GL = v ):" + FixedField(*df, 18, 8) + "\r\n";
    // The non-centrality decides the result, so the report says which was used; above the degrees
    // of freedom where only the central t is computed it played no part.
    if (!central)
        block += "Parâmetro de não centralidade:" + FixedField(*ncp, 17, 8) + "\r\n";
    block += "P ( T >= " + FixedField(tc, 26, 6) + " ) = " + SciField(p, 35) + "\r\n";
    block += Rule() + "\r\n";
    startup.append(block);
    // The result is filled only on success; a refused request leaves the caller's copy unchanged.
    if (result != nullptr)
        *result = {tc, p, {}};
    return field;
}

std::optional<std::string> calculateStudentT(const StudentTRequest& request, Interaction& ui,
                                             ReportDocument& startup) {
    return calculateStudentTWithResult(request, ui, startup, nullptr);
}

} // namespace kolpex
