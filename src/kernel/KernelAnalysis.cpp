#include "kernel/KernelAnalysis.h"

#include "core/ReportDocument.h"
#include "core/ReportFormat.h"
#include "data/DataTable.h"
#include "kernel/Bandwidth.h"
#include "kernel/DensityEstimate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolpex {

std::optional<std::string> textColumnRefusal(const DataTable& table, int column) {
    if (table.column(column).type != ColumnType::Text)
        return std::nullopt;
    return "Erro: a variável " + table.column(column).name +
           " é alfanumérica (texto); a densidade de Kernel só é estimada de uma variável numérica.";
}

KernelSample readKernelSample(const DataTable& table, int column) {
    KernelSample sample;
    const NumericColumn values = table.readNumeric(column);
    std::int64_t filled = 0;
    for (const std::uint8_t isNull : values.null)
        filled += isNull ? 0 : 1;
    sample.leftOut = static_cast<std::int64_t>(values.values.size()) - filled;
    sample.data = Matrizes(static_cast<std::int32_t>(filled), 1);
    std::int32_t row = 0;
    for (std::size_t i = 0; i < values.values.size(); ++i)
        if (!values.null[i])
            sample.data.item(row++, 0) = values.values[i];
    return sample;
}

void noteLeftOut(const KernelSample& sample, ReportDocument& trelat) {
    if (sample.leftOut > 0)
        trelat.append("Células vazias deixadas de fora: " + std::to_string(sample.leftOut) + "\r\n");
}

std::optional<std::string> sampleTooSmall(const KernelSample& sample, const std::string& variable) {
    if (sample.data.rows() >= 2)
        return std::nullopt;
    return "A variável " + variable + " tem " + std::to_string(sample.data.rows()) +
           (sample.data.rows() == 1 ? " valor preenchido" : " valores preenchidos") +
           ": são precisos ao menos dois para estimar a densidade.";
}

std::optional<std::string> pointsRefusal(int m) {
    if (m <= 10)
        return kernel_text::kPoucosPontos;
    if (m > kernel_text::kMaximoPontos)
        return kernel_text::kMuitosPontos;
    return std::nullopt;
}

namespace {

// The report and the chart hold doubles: a grid point beyond their range, or densities that are all
// 0 or beyond it there, are no estimate to show.
bool fitsInDoubles(const DensityCurve& curve) {
    bool anyDensity = false;
    for (std::size_t k = 0; k < curve.x.size(); ++k) {
        const double x = static_cast<double>(curve.x[k]);
        const double f = static_cast<double>(curve.f[k]);
        if (!std::isfinite(x) || !std::isfinite(f))
            return false;
        anyDensity = anyDensity || f > 0;
    }
    return anyDensity;
}

} // namespace

Matrizes EstimateKernel(Matrizes data, KernelSettings& settings) {
    if (data.cols() >= 2 || data.rows() < 1) {
        Matrizes failed(0, 2);
        failed.error = true;
        return failed;
    }
    // Sorting a copy and writing it back gives the column the order a sort in place would.
    std::vector<Extended> sorted(static_cast<std::size_t>(data.rows()));
    for (std::int32_t i = 0; i < data.rows(); ++i)
        sorted[i] = data.item(i, 0);
    std::sort(sorted.begin(), sorted.end());
    for (std::int32_t i = 0; i < data.rows(); ++i)
        data.item(i, 0) = sorted[i];

    const Extended h = bandwidth(sorted, settings.rule, settings.userH);
    settings.userH = h;
    if (!(h > 0) || !std::isfinite(h)) {
        Matrizes failed(0, 2);
        failed.error = true;
        return failed;
    }
    const DensityCurve curve = estimateDensity(sorted, settings.kernel, h, settings.points);
    if (!fitsInDoubles(curve)) {
        Matrizes failed(0, 2);
        failed.error = true;
        return failed;
    }
    Matrizes estimate(settings.points, 2);
    for (std::int32_t k = 0; k < settings.points; ++k) {
        estimate.item(k, 0) = curve.x[k];
        estimate.item(k, 1) = curve.f[k];
    }
    return estimate;
}

std::string bandwidthFailure(Extended h) {
    if (!(h > 0))
        return "O valor de h obtido (" + General(h) +
               ") não é positivo: os dados não variam. Escolha outra regra de h ou informe h.";
    return "Com h = " + General(h) +
           " a estimativa sai da faixa dos números que o relatório e o gráfico guardam (pontos "
           "acima de 1E308 ou todas as densidades 0). Informe outro valor de h.";
}

void PrintKernelReport(const Matrizes& data, const Matrizes& estimate, ReportDocument& trelat) {
    PrintMatrix(data, kernel_text::kTituloDados, kernel_text::kDecimais, trelat);
    PrintMatrix(estimate, kernel_text::kTituloEstimativa, kernel_text::kDecimais, trelat);
}

} // namespace kolpex
