/*
 * Carries out the user's commands on the shape of a table: creating or deleting its file, and
 * adding, dropping or renaming its columns. Each command first collects and checks its answers
 * through Interaction, then touches the file, and returns true only when there is nothing left to
 * do. Changes to the columns of an open table go through inOneTransaction, so they take effect
 * together or not at all. The commands share CurrentTable, whose table may be closed or reopened
 * on the way, so a DataTable reference taken earlier must not be used after a failed change.
 */
#include "data/StructureCommands.h"

#include "core/Errors.h"
#include "core/Interaction.h"
#include "data/ImportNumbers.h"
#include "data/TableFileReplace.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kolpex {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values other than
// EOF, which accented bytes can be where char is signed. In the default "C" locale only A to Z
// change, so accented capitals still differ from their small forms.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Table files compare column names without regard to letter case.
bool nameTaken(const std::vector<std::string>& names, const std::string& name) {
    const std::string key = lowerAscii(name);
    for (const auto& n : names)
        if (lowerAscii(n) == key)
            return true;
    return false;
}

// Asks the name of column n. Cancelling gives "Var" + n (the next free "Var" number when that name
// is taken); a typed name already in the table, or empty, is asked again.
std::string askColumnName(Interaction& ui, int n, bool checkCharacters,
                          const std::vector<std::string>& taken) {
    for (;;) {
        const auto typed = ui.inputText("Campo " + std::to_string(n), kFieldPrompt, "");
        if (!typed) {
            // Starts at the column's own number and counts up: for column 2 with "Var2" and "Var3"
            // taken, the result is "Var4".
            for (int k = n;; ++k) {
                const std::string name = "Var" + std::to_string(k);
                if (!nameTaken(taken, name))
                    return name;
            }
        }
        const std::string name(trimBlanks(*typed));
        // Only table creation asks for this check; names of columns added later may contain these
        // characters.
        if (checkCharacters && name.find_first_of("*()") != std::string::npos) {
            ui.warning(kForbiddenCharacters);
            continue;
        }
        if (name.empty()) {
            ui.warning("O nome do campo não pode ficar em branco.");
            continue;
        }
        if (nameTaken(taken, name)) {
            ui.warning("Já existe um campo com o nome \"" + name + "\".");
            continue;
        }
        return name;
    }
}

// Asks name and type for each new column. The list of taken names is a private copy that grows
// with each answer, so a new name is checked against the columns passed in and those typed just
// before. The loop tests at its end, so a count of zero or less still asks for one column.
std::vector<ColumnDef> askColumns(Interaction& ui, long long count, bool checkCharacters,
                                  const char* numericQuestion, std::vector<std::string> taken) {
    std::vector<ColumnDef> defs;
    int n = 1;
    do {
        ColumnDef def;
        def.name = askColumnName(ui, n, checkCharacters, taken);
        // Any answer other than Yes makes the column text.
        def.type = ui.question(numericQuestion, Buttons::YesNo, Answer::Yes) == Answer::Yes
                       ? ColumnType::Numeric
                       : ColumnType::Text;
        def.width = 30;
        taken.push_back(def.name);
        defs.push_back(def);
        ++n;
    } while (n <= count);
    return defs;
}

std::vector<std::string> columnNames(const DataTable& t) {
    std::vector<std::string> names;
    for (int c = 0; c < t.columnCount(); ++c)
        names.push_back(t.column(c).name);
    return names;
}

// Runs a structure change as one transaction. On failure the transaction is rolled back, the table
// is reopened from its file (so what the program shows is what the file holds) and the user is told.
bool inOneTransaction(CurrentTable& current, Interaction& ui, const std::function<void(DataTable&)>& change) {
    DataTable& table = *current.table();
    // A copy, because path() returns a reference into the table, which reopening replaces.
    const std::string path = table.path();
    try {
        // Stands outside the inner try, so a batch that never began is not rolled back.
        table.beginBatch();
        try {
            change(table);
        } catch (...) {
            table.rollbackAfterError();
            throw;
        }
        table.commitBatch(); // undoes the batch itself when it cannot be written
        return true;
    } catch (const std::exception& e) {
        std::string message = e.what();
        try {
            // Replaces the table object, so the reference held above is not used from here on. If
            // reopening fails too, no table stays open and the user sees both messages, without
            // the claim that the table is unchanged.
            current.open(path);
        } catch (const std::exception& reopen) {
            current.close();
            ui.error(message + "\r" + reopen.what());
            return false;
        }
        ui.error(message + "\r" + kTableUnchanged);
        return false;
    }
}

} // namespace

std::string notAnIntegerMessage(const std::string& text) {
    return "'" + text + "' não é um valor inteiro válido";
}

// Asks again for as long as the prompt is cancelled. Text that is not a whole number is reported
// once and gives nullopt, on which the calling command stops. Zero and negative numbers are
// accepted here.
std::optional<long long> askColumnCount(Interaction& ui, const std::string& caption,
                                        const std::string& prompt) {
    for (;;) {
        const auto typed = ui.inputText(caption, prompt, "");
        if (!typed)
            continue;
        const std::string_view t = trimBlanks(*typed);
        long long value = 0;
        const char* b = t.data();
        // from_chars accepts a leading minus but no plus, so the plus is stepped over by hand.
        if (!t.empty() && t.front() == '+')
            ++b;
        const auto res = std::from_chars(b, t.data() + t.size(), value);
        // The end pointer must reach the end of the text: "12a" parses as 12 but stops at the "a"
        // and is refused. A number too large for long long is refused through res.ec.
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) {
            ui.error(notAnIntegerMessage(*typed));
            return std::nullopt;
        }
        return value;
    }
}

bool criarTabela(CurrentTable& current, Interaction& ui) {
    const auto path = ui.saveFileName(CurrentTable::kCreateFilter, "DB", "");
    if (!path)
        return false;
    // The save dialog asked before replacing a file that is there now, and only that one.
    const ExistingFile existing = fileExists(*path) ? ExistingFile::Replace : ExistingFile::Keep;
    const auto count =
        askColumnCount(ui, "Número de campos", "Digite o número de campos (Colunas ) da tabela:");
    if (!count)
        return false;
    const std::vector<ColumnDef> defs = askColumns(ui, *count, true, kNumericQuestionCreate, {});
    // Closed only once all the answers are in, so cancelling the file dialog or giving a bad count
    // leaves the current table open. The chosen path may be that of the open table.
    current.close();
    try {
        current.adopt(replaceTableFile(
            *path, defs, [](DataTable&) {}, existing));
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    return true;
}

bool deletarArquivo(CurrentTable& current, Interaction& ui) {
    // Comes before the dialog, so the current table is closed even when the user then cancels or
    // answers No.
    current.close();
    const auto path = ui.openFileName(CurrentTable::kOpenFilter, "");
    if (!path)
        return false;
    if (ui.question("Tem certeza que deseja deletar o arquivo " + *path + "?", Buttons::YesNo, Answer::No) !=
        Answer::Yes)
        return false;
    try {
        DataTable::remove(*path);
    } catch (const Error& e) {
        ui.error(e.what());
        return false;
    }
    return true;
}

bool acrescentarCampos(CurrentTable& current, Interaction& ui) {
    if (!current.isOpen() && !current.openWithDialog(ui))
        return false;
    const auto count =
        askColumnCount(ui, "Número de novos campos", "Digite o número de novos campos (Colunas) da tabela:");
    if (!count)
        return false;
    // The existing names are passed as taken, and numbering restarts at 1: in a table that already
    // has "Var1", cancelling the first name gives "Var2".
    const std::vector<ColumnDef> defs =
        askColumns(ui, *count, false, kNumericQuestionAdd, columnNames(*current.table()));
    return inOneTransaction(current, ui, [&](DataTable& t) {
        for (const auto& def : defs)
            t.addColumn(def);
    });
}

bool deletarCampo(CurrentTable& current, Interaction& ui, const ColumnChooser& choose) {
    if (!current.isOpen())
        current.openWithDialog(ui);
    if (!current.isOpen()) {
        ui.warning(kTableNotFound);
        return false;
    }
    const auto chosen = choose(columnNames(*current.table()));
    if (!chosen || *chosen < 0 || *chosen >= current.table()->columnCount())
        return false;
    // A table needs at least one column, so dropping the only one deletes the whole file instead
    // and leaves no table open.
    if (current.table()->columnCount() == 1) {
        const std::string path = current.table()->path();
        current.close();
        try {
            DataTable::remove(path);
        } catch (const Error& e) {
            ui.error(e.what());
            return false;
        }
        return true;
    }
    return inOneTransaction(current, ui, [&](DataTable& t) { t.dropColumn(*chosen); });
}

bool deletarCamposSelecionados(CurrentTable& current, Interaction& ui, std::vector<int> columns) {
    if (!current.isOpen() || columns.empty())
        return false;
    // Dropping a column shifts the ones after it down by one, so the highest index goes first: for
    // 1 and 3, dropping 1 first would turn 3 into 2. Repeated indexes are removed, as a second
    // drop would hit a different column, and before the count is compared with the table's.
    std::sort(columns.begin(), columns.end(), std::greater<>());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    DataTable& table = *current.table();
    if (static_cast<int>(columns.size()) >= table.columnCount()) {
        ui.warning("Uma tabela precisa de pelo menos um campo: nenhum campo foi deletado. Para apagar a "
                   "tabela, use Arquivo > Deletar.");
        return false;
    }
    std::string names;
    // Walks backwards to list the names in table order.
    for (auto it = columns.rbegin(); it != columns.rend(); ++it)
        names += std::string(names.empty() ? "" : ", ") + "\"" + table.column(*it).name + "\"";
    const std::string question = columns.size() == 1
                                     ? "Deletar o campo " + names + " e todos os seus valores?"
                                     : "Deletar os campos " + names + " e todos os seus valores?";
    if (ui.question(question, Buttons::YesNo, Answer::No) != Answer::Yes)
        return false;
    return inOneTransaction(current, ui, [&](DataTable& t) {
        for (const int c : columns)
            t.dropColumn(c);
    });
}

// Takes one name per column, in column order; a list of another length is refused. An unchanged
// list succeeds without opening a transaction.
bool renomearCampos(CurrentTable& current, Interaction& ui, const std::vector<std::string>& newNames) {
    if (!current.isOpen()) {
        ui.warning(kTableNotActive);
        return false;
    }
    const std::vector<std::string> old = columnNames(*current.table());
    if (newNames.size() != old.size())
        return false;
    for (std::size_t i = 0; i < newNames.size(); ++i)
        for (std::size_t j = i + 1; j < newNames.size(); ++j)
            if (lowerAscii(newNames[i]) == lowerAscii(newNames[j])) {
                ui.warning("Dois campos ficariam com o nome \"" + newNames[j] + "\"; escolha outro nome.");
                return false;
            }
    std::vector<int> changed;
    bool collides = false;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (newNames[i] == old[i])
            continue;
        changed.push_back(static_cast<int>(i));
        // Looks for a new name that another column holds now, as when A and B become B and A. The
        // column itself is left out, so changing only the case of a name, "nome" to "Nome", is
        // renamed directly.
        for (std::size_t j = 0; j < old.size(); ++j)
            if (j != i && lowerAscii(old[j]) == lowerAscii(newNames[i]))
                collides = true;
    }
    if (changed.empty())
        return true;
    return inOneTransaction(current, ui, [&](DataTable& t) {
        // Names that trade places pass through names no column holds, inside the same transaction.
        if (collides) {
            std::vector<std::string> interim = old;
            for (const int c : changed) {
                std::string name;
                for (int k = 1;; ++k) {
                    name = "~" + std::to_string(k) + "~" + old[static_cast<std::size_t>(c)];
                    // The interim name must be free among the current names, for this pass, and
                    // among the final ones, for the next. When A and B trade places they become
                    // "~1~A" and "~1~B" first, then B and A.
                    if (!nameTaken(interim, name) && !nameTaken(newNames, name))
                        break;
                }
                interim[static_cast<std::size_t>(c)] = name;
                t.renameColumn(c, name);
            }
        }
        for (const int c : changed)
            t.renameColumn(c, newNames[static_cast<std::size_t>(c)]);
    });
}

} // namespace kolpex
