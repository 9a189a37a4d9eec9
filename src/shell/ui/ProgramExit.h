#pragma once

namespace kolpex {

class Interaction;

// Ends the program after one question about the report windows on screen (the report editor too)
// with unsaved changes, when there are any: "Sim" saves each of them (a report without a file asks
// for a name), "Não" leaves them unsaved, "Cancelar" keeps the program running, as does a save that
// fails or is cancelled. The windows are then closed without asking again. True when the program
// is ending.
bool endProgram(Interaction& ui);

} // namespace kolpex
