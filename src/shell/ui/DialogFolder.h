#pragma once

#include <QString>

#include <functional>

namespace kolpex {

// The folder every file dialog of the program opens in: the folder of the open data table, else
// the folder of the file last chosen in a file dialog, else the user's home folder. Never the
// program's own folder, which an installed program shares with no file of the user's.
QString fileDialogFolder();

// Remembers the folder of a file the user chose in a file dialog.
void rememberFileDialogChoice(const QString& path);

// Where the open data table lives: the main window tells, as it holds the table. The source returns
// an empty path while no table is open; an empty source forgets it.
using OpenTablePath = std::function<QString()>;
void setOpenTablePath(OpenTablePath source);

} // namespace kolpex
