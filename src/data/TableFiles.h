#pragma once

#include <string>

namespace kolpex {

// File-system steps for table files. A user's file is never written through a guessed name: new
// content goes to a scratch file created exclusively beside it and replaces the original in one
// rename, only once it is complete and on disk.

enum class TableFormat { Sqlite, Dbase };

// The storage a path names by its extension (".db" or ".dbf", any case).
TableFormat tableFormatOf(const std::string& path);

bool fileExists(const std::string& path);
// Raises the message for a missing path or a path that is not a plain file.
void requireTableFile(const std::string& path);
// False for a file the user marked read-only (no write permission bit), even for the superuser, and
// for a file in a folder that cannot be written.
bool isWritableFile(const std::string& path);

// A new empty file beside `path`, named "<stem>.kolpex-<pid>-XXXXXX<suffix>" (or with "kolpex" for
// the stem when that would be too long a name), created exclusively. Scratch files that a process
// which no longer runs left in that folder (killed half-way) are removed first.
std::string createScratchBeside(const std::string& path, const std::string& suffix);
// The mark of a scratch name made by the process `pid`: ".kolpex-<pid>-".
std::string scratchMark(long pid);
// Removes, in the folder of `path`, the scratch files (and their journals) of processes that no
// longer run; those of running processes, this one included, stay. Never raises.
void removeStaleScratch(const std::string& path) noexcept;
// Raises the message for an output that is a symbolic link (dangling or not): writing the new file
// in its place would replace the link, not what it points to.
void refuseLinkOutput(const std::string& path);
// Gives a scratch file that becomes a new table the permissions a newly created file gets.
void giveNewFilePermissions(const std::string& path);
void copyFileContents(const std::string& from, const std::string& to);
void syncFile(const std::string& path);
// Puts the complete file `fresh` in place of `target` in one rename, keeping target's permissions.
void replaceFile(const std::string& fresh, const std::string& target);
// Renames without replacing: an existing `to` (a dangling link included) is an error.
void renameWithoutReplacing(const std::string& from, const std::string& to);

// Whether a complete new file may take the place of a file already at its name: only where the
// person was asked about that very file. Otherwise a file that appeared since is kept.
enum class ExistingFile { Keep, Replace };
// Puts the complete file `fresh` at `target`. With Keep, a file at `target` (even one created a
// moment ago, or a dangling link) makes it fail with the message for `target`; with Replace, it is
// replaced in one rename and keeps its permissions.
void publishFile(const std::string& fresh, const std::string& target, ExistingFile existing);
void removeFile(const std::string& path);
// Removes a file of ours if it is there; never raises (used while undoing a failed step).
void discardFile(const std::string& path) noexcept;

// The message with the scratch file's name replaced by the name the person knows the file by.
std::string withShownName(std::string message, const std::string& scratch, const std::string& shown);

// A Portuguese message for the errno of a failed file operation on `path`.
std::string fileErrorMessage(const std::string& action, const std::string& path, int error);
// The reason alone ("o disco está cheio"), for messages of other shapes.
std::string fileErrorReason(int error);

} // namespace kolpex
