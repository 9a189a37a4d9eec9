#pragma once

#include "data/DataTable.h"

#include <memory>
#include <string>

namespace kolpex {

class Interaction;

// The one current data table of the program, owned by the data-file manager and lent to every
// analysis. Several commands close it when they finish.
class CurrentTable {
public:
    static constexpr const char* kOpenFilter = "DB e DBF  files|*.DB;*.DBF;*.db;*.dbf";
    static constexpr const char* kCreateFilter = "DB|*.DB;*.db";
    static constexpr const char* kOpenFailed =
        "Tente mudar o nome do diretório e arquivo para um nome sem acentos";

    bool isOpen() const { return table_ != nullptr; }
    DataTable* table() { return table_.get(); }
    const DataTable* table() const { return table_.get(); }

    // Opens the file as the current table; on failure the table stays closed and the error is raised.
    void open(const std::string& path);
    void adopt(std::unique_ptr<DataTable> table) { table_ = std::move(table); }
    void close() { table_.reset(); }

    // Lets the user choose a table: cancelling leaves the table as it was; a file that cannot be
    // opened gets the accent message (a warning box) and leaves no table open. Returns isOpen().
    bool openWithDialog(Interaction& ui);

    // Why the last open failed, in the storage's own words (empty after a success), for a caller
    // that wants to say more than the accent message.
    const std::string& lastOpenError() const { return lastOpenError_; }

private:
    std::unique_ptr<DataTable> table_;
    std::string lastOpenError_;
};

} // namespace kolpex
