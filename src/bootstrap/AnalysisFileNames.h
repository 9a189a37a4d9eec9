#pragma once
// The names an analysis file gives the bootstrap's procedures: read by the batch runner, written by
// "Salvar análise…", so that a saved analysis always reads back.

#include <array>
#include <string_view>

namespace kolpex {

// By BootstrapProcedure.
inline constexpr std::array<std::string_view, 4> kBootstrapProcedureNames = {"tukey", "snk", "controle",
                                                                             "agrupamento"};

} // namespace kolpex
