#pragma once

#include "data/CurrentTable.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

class Interaction;

// The data-file manager's table and column commands. Every structure change is one transaction on
// the table itself: either the whole change is made or the table is exactly as before (and the user
// is told so). No scratch table is created.

inline constexpr const char* kForbiddenCharacters =
    "Voce está tentando usar caracteres não permitidos, \rpelo programa, quais sejam, \"*\", \"(\" ou \")\"";
inline constexpr const char* kNumericQuestionCreate =
    "O campo é numérico? Responda <Sim> caso seja numérico e <Não> para o tipo string (alfanumérico).";
inline constexpr const char* kNumericQuestionAdd =
    "O campo é numérico? Reponda <Sim> caso seja numérico e Não para o tipo string (alfanumércio).";
inline constexpr const char* kFieldPrompt = " Digite o nome da variável ";
inline constexpr const char* kTableNotFound = "Tabela não encontrada neste diretório";
inline constexpr const char* kTableNotActive = "Tabela não está ativada";
inline constexpr const char* kNoFieldSelected = "Nenhum campo foi selecionado!";
inline constexpr const char* kNoNewName = "Nenhum novo nome foi digitado!";
inline constexpr const char* kTableUnchanged = "A tabela não foi alterada.";

// "&Arquivo" > "&Criar": file, column count, each column's name and type; the new table becomes current.
bool criarTabela(CurrentTable& current, Interaction& ui);

// "&Arquivo" > "&Deletar": closes the current table, asks for a table file and deletes it on Yes.
bool deletarArquivo(CurrentTable& current, Interaction& ui);

// "&Campos" > "&Acrescentar": new columns at the end, null in every record.
bool acrescentarCampos(CurrentTable& current, Interaction& ui);

// Shows the column list ("Deleção de campos") and returns the chosen column, nullopt for none.
using ColumnChooser = std::function<std::optional<int>(const std::vector<std::string>& names)>;

// "&Campos" > "&Deletar": the chosen column leaves the table; the only column takes the table file with it.
bool deletarCampo(CurrentTable& current, Interaction& ui, const ColumnChooser& choose);

// The grid's Ctrl+Del on whole columns: asks, then the columns leave the table in one change. Every
// column at once is refused (the table file would go with them: "&Arquivo" > "&Deletar" does that).
bool deletarCamposSelecionados(CurrentTable& current, Interaction& ui, std::vector<int> columns);

// "Efetivar" of the rename dialog: column i gets newNames[i]. Refuses names that would repeat.
bool renomearCampos(CurrentTable& current, Interaction& ui, const std::vector<std::string>& newNames);

// The column-count prompts: cancelling asks again; a text that is not a whole number ends the
// command with the conversion message (nullopt).
std::optional<long long> askColumnCount(Interaction& ui, const std::string& caption,
                                        const std::string& prompt);

// The conversion message for a text that is not a whole number.
std::string notAnIntegerMessage(const std::string& text);

} // namespace kolpex
