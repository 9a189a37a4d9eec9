/*
 * Gives shapelib stdio-backed hooks and turns what goes wrong inside them into exceptions. The
 * hooks do not throw through the C library; they note the failure in a per-thread slot. Callers
 * clear the slot, make their shapelib calls and then let raiseDbfFailure throw.
 */
#include "data/DbfIo.h"

#include "core/Errors.h"
#include "data/TableFiles.h"
#include "data/TableRules.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace kolpex {

namespace {

struct Failure {
    bool happened = false;
    int error = 0; // errno of a failed system call, 0 for a fault shapelib found in the file
};

thread_local Failure failure;

// Keeps the first failure, so that a later one caused by it cannot hide the reason.
void record(int error) {
    if (!failure.happened)
        failure = {true, error};
}

FILE* file(SAFile f) {
    return reinterpret_cast<FILE*>(f);
}

SAFile openHook(const char* name, const char* access) {
    // A missing file is reported by the null handle; shapelib also probes for optional files.
    return reinterpret_cast<SAFile>(std::fopen(name, access));
}

SAOffset readHook(void* p, SAOffset size, SAOffset count, SAFile f) {
    const std::size_t n = std::fread(p, size, count, file(f));
    // A short count at end of file is no failure; only a stream error is recorded.
    if (n < count && std::ferror(file(f)))
        record(errno != 0 ? errno : EIO);
    return n;
}

SAOffset writeHook(void* p, SAOffset size, SAOffset count, SAFile f) {
    const std::size_t n = std::fwrite(p, size, count, file(f));
    if (n < count)
        record(errno != 0 ? errno : EIO);
    return n;
}

SAOffset seekHook(SAFile f, SAOffset offset, int whence) {
    const int rc = std::fseek(file(f), static_cast<long>(offset), whence);
    if (rc != 0)
        record(errno != 0 ? errno : EIO);
    return static_cast<SAOffset>(rc);
}

SAOffset tellHook(SAFile f) {
    return static_cast<SAOffset>(std::ftell(file(f)));
}

int flushHook(SAFile f) {
    const int rc = std::fflush(file(f));
    if (rc != 0)
        record(errno != 0 ? errno : EIO);
    return rc;
}

int closeHook(SAFile f) {
    // fclose writes out what is still buffered, so a full disk may show up only here.
    const int rc = std::fclose(file(f));
    if (rc != 0)
        record(errno != 0 ? errno : EIO);
    return rc;
}

int removeHook(const char* name) {
    return std::remove(name);
}

void errorHook(const char*) {
    record(0);
}

double atofHook(const char* text) {
    return std::atof(text);
}

} // namespace

SAHooks* dbfHooks() {
    // The order must follow the members of SAHooks, as they are filled by position.
    static SAHooks hooks{openHook,  readHook,  writeHook,  seekHook,  tellHook,
                         flushHook, closeHook, removeHook, errorHook, atofHook};
    return &hooks;
}

void clearDbfFailure() {
    failure = {};
}

void raiseDbfFailure(const std::string& path) {
    if (!failure.happened)
        return;
    // The slot is emptied before the throw, so a later call does not raise the same failure again.
    const Failure f = failure;
    failure = {};
    if (f.error != 0)
        throw DataTableError(fileErrorMessage("ler ou gravar", path, f.error));
    throw DataTableError("O arquivo dBASE " + inQuotes(path) + " está danificado e não pode ser lido.");
}

} // namespace kolpex
