#pragma once

// The kernel density estimation as the windows and the batch command run it: the data vector read
// from a column of the open table, the estimate over the grid, and the report in the editor.

#include "core/Extended.h"
#include "kernel/KernelFunctions.h"
#include "numeric/Matrizes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kolpex {

class DataTable;
class ReportDocument;

namespace kernel_text {
inline constexpr const char* kSemArquivo = "Você precisa associar um arquivo e uma variável antes.";
inline constexpr const char* kErroH = "Erro na especificação de h";
inline constexpr const char* kPoucosPontos = "Número de pontos do gráfico deve ser superior a 10";
inline constexpr int kMaximoPontos = 100000;
inline constexpr const char* kMuitosPontos = "Número de pontos do gráfico deve ser no máximo 100000";
inline constexpr const char* kPerguntaH = "Vai utilizar h da janela de edição?";
inline constexpr const char* kPerguntaRelatorio =
    "Deseja obter o relatório com os dados originais e as estimativas de Kernel?";
inline constexpr const char* kTitulo = "   Kernel estimator  \r\n\r\n\r\n";
inline constexpr const char* kTituloDados = "Dados originais";
inline constexpr const char* kTituloEstimativa = "Density kernel estimator";
inline constexpr int kDecimais = 12;
inline constexpr int kPontosAposAbrir = 200;
inline constexpr const char* kPontosReposto = "250";
} // namespace kernel_text

// What the estimator keeps between uses of its windows.
struct KernelSettings {
    KernelCode kernel = kDefaultKernel;
    BandwidthRule rule = kDefaultRule;
    Extended userH = 1; // the last h used
    int points = kernel_text::kPontosAposAbrir;
};

// The data vector of one column: an N x 1 matrix of its filled cells in row order.
struct KernelSample {
    Matrizes data;
    std::int64_t leftOut = 0; // empty cells left out of the vector
};

// The message for a column that holds text, or nullopt for a numeric one: a density is estimated
// from numbers only.
std::optional<std::string> textColumnRefusal(const DataTable& table, int column);

// Reads the numeric column's rows into the data vector. Empty cells are left out and counted.
KernelSample readKernelSample(const DataTable& table, int column);

// Says how many empty cells were left out, after the report's title; nothing when none were.
void noteLeftOut(const KernelSample& sample, ReportDocument& trelat);

// The message for a vector with fewer than two values, or nullopt when it can be estimated.
std::optional<std::string> sampleTooSmall(const KernelSample& sample, const std::string& variable);

// The message for a grid of m points that cannot be drawn (10 or fewer, or more than the chart and
// the report can hold), or nullopt.
std::optional<std::string> pointsRefusal(int m);

// The estimate of the data vector as an m x 2 matrix (x, f(x)). The vector is sorted in place (the
// caller's matrix changes with it). The bandwidth of settings.rule becomes settings.userH. A data
// matrix of two or more columns, a bandwidth that is not a positive number (a sample without spread
// under h2, h3 or h4), or one so large or so small that the grid or the densities leave the range
// of the numbers the report and the chart hold (every density 0, or a point beyond 1e308) gives a
// matrix with its error flag set and no points.
Matrizes EstimateKernel(Matrizes data, KernelSettings& settings);

// The bandwidth that could not be used, for the message shown when EstimateKernel fails on it.
std::string bandwidthFailure(Extended h);

// The two matrices printed after the title: the data vector and the estimate, 12 decimals.
void PrintKernelReport(const Matrizes& data, const Matrizes& estimate, ReportDocument& trelat);

} // namespace kolpex
