#pragma once

#include <functional>
#include <map>

namespace kolpex {

class TKolpex1;

// The menu commands that open a subsystem's windows: the data-file manager and the analyses.
enum class MenuCommand {
    Manipular,
    Anava,
    PlanosExperimentais,
    KernelDensidades,
    EstatisticasDescritivas,
    ShapiroAplicar,
    ShapiroCalcularAi,
    ShapiroProbabilidade,
    CalculoProbabilidade,
    Estimacao,
    TestesHipoteses,
    RegressaoLinear,
    SelecaoModelos,
    ComparacoesMultiplas,
    DiagnosticoResiduos,
    GraficoMedias,
};

// What a click on a command does, bound to one main window.
using CommandHandler = std::function<void()>;

// The one registration point between the main window and the subsystems' windows: those windows sit
// above the main window's layer and say here what their command does. The main window calls an
// installer once, when it is built, and keeps the handler (and whatever windows it owns) for its
// lifetime. A command nobody registered is shown disabled, with its caption.
using CommandInstaller = std::function<CommandHandler(TKolpex1&)>;
using MenuCommands = std::map<MenuCommand, CommandInstaller>;

} // namespace kolpex
