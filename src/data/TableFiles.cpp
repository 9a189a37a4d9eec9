/*
 * Creates, flushes, renames and removes the files that hold tables, and turns errno values into
 * Portuguese messages. A scratch file from createScratchBeside is filled elsewhere and then
 * reaches its final name through publishFile or replaceFile, which flush the file before the
 * rename and its folder after it. The functions share no state except the disk and errno, so errno
 * has to be read before another system call can change it. Failed copies, flushes and renames are
 * raised as DataTableError, while the cleanup helpers ignore their own failures.
 */
#include "data/TableFiles.h"

#include "core/Errors.h"
#include "data/FaultPoint.h"
#include "data/TableRules.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kolpex {

namespace {

[[noreturn]] void fail(const std::string& action, const std::string& path, int error) {
    throw DataTableError(fileErrorMessage(action, path, error));
}

// Folds only A to Z, so the result does not depend on the locale: "T.DBF" gives ".dbf", and a name
// without an extension gives an empty string.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ext;
}

// A rename is recorded in the folder, not in the file, so the folder needs its own fsync for the
// new name to survive a power cut. Failures are ignored because the rename has already taken place
// by then.
void syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path; it belongs to the current folder.
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string fileErrorReason(int error) {
    switch (error) {
    case ENOENT:
        return "o arquivo ou a pasta não existe";
    case EEXIST:
        return "já existe um arquivo com esse nome";
    case EACCES:
    case EPERM:
        return "sem permissão de acesso";
    case EROFS:
        return "o disco só permite leitura";
    case ENOSPC:
    case EDQUOT:
        return "o disco está cheio";
    case EFBIG:
        return "o arquivo ficaria maior do que o sistema permite";
    case EISDIR:
        return "o nome é de uma pasta";
    case ENOTDIR:
        return "uma parte do caminho não é uma pasta";
    case ENAMETOOLONG:
        return "o nome é longo demais";
    case ELOOP:
        return "o caminho tem atalhos (links) demais ou em círculo";
    case EXDEV:
        return "origem e destino estão em discos diferentes";
    case EIO:
        return "erro de leitura ou gravação no disco";
    default:
        return std::string("erro do sistema: ") + std::strerror(error);
    }
}

std::string withShownName(std::string message, const std::string& scratch, const std::string& shown) {
    // An empty text is found at every position, so the loop below would insert `shown` without
    // end.
    if (scratch.empty())
        return message;
    // The search resumes after the inserted text, so a `shown` that itself contains `scratch` is
    // not replaced again.
    for (std::size_t at = message.find(scratch); at != std::string::npos;
         at = message.find(scratch, at + shown.size()))
        message.replace(at, scratch.size(), shown);
    return message;
}

// `action` is a Portuguese infinitive that completes the sentence: "apagar", "a.db" and EACCES
// give: Não foi possível apagar "a.db": sem permissão de acesso.
std::string fileErrorMessage(const std::string& action, const std::string& path, int error) {
    return "Não foi possível " + action + " " + inQuotes(path) + ": " + fileErrorReason(error) + ".";
}

TableFormat tableFormatOf(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".db")
        return TableFormat::Sqlite;
    if (ext == ".dbf")
        return TableFormat::Dbase;
    throw DataTableError("O arquivo " + inQuotes(path) + " não é uma tabela: use a extensão .db ou .dbf.");
}

// lstat does not follow links, so a dangling link counts as a name already taken.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, unlike fileExists: a link to a regular file passes, and a dangling one is
// reported as not existing.
void requireTableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw DataTableError("O arquivo " + inQuotes(path) + " não existe.");
    if (!S_ISREG(st.st_mode))
        throw DataTableError(inQuotes(path) + " não é um arquivo de tabela.");
}

// The mode bits are tested besides access(), which lets the superuser write whatever the bits say.
// With mode 0444 no write bit is set, so the answer is false for root too.
bool isWritableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty())
        dir = ".";
    // Edits need the folder too: for the journal of a .db, for the complete copy of a .dbf.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 && ::access(path.c_str(), W_OK) == 0 &&
           ::access(dir.c_str(), W_OK) == 0;
}

// removeStaleScratch reads this shape back from file names, so the two must change together.
std::string scratchMark(long pid) {
    return ".kolpex-" + std::to_string(pid) + "-";
}

void removeStaleScratch(const std::string& path) noexcept {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    // The error_code forms report through `ec` instead of throwing; a folder that cannot be read
    // simply ends the loop.
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.find(".kolpex-");
        if (at == std::string::npos)
            continue;
        // 8 is the length of ".kolpex-". In "dados.kolpex-4321-a1B2c3.db" strtol reads 4321 and
        // stops at the "-".
        const char* digits = name.c_str() + at + 8;
        char* stop = nullptr;
        const long pid = std::strtol(digits, &stop, 10);
        // A name without digits, or without the "-" after them, was not made by scratchMark. The
        // pid must be positive because kill() takes 0 and negative numbers as groups of processes;
        // signal 0 below sends nothing and only asks whether the process exists.
        if (stop == digits || *stop != '-' || pid <= 0)
            continue;
        // Only a process that is gone: a running one (of any user) still writes its file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        ::unlink(it->path().c_str());
    }
}

// The file is left on disk, empty and closed; whoever receives the name must publish or discard
// it.
std::string createScratchBeside(const std::string& path, const std::string& suffix) {
    removeStaleScratch(path);
    const std::filesystem::path p(path);
    // A name near the system's limit leaves no room for the marks: a short name in the same folder
    // serves as well, since only the folder matters for the final rename.
    for (const std::string& stem : {p.stem().string(), std::string("kolpex")}) {
        std::string pattern = (p.parent_path() / stem).string() + scratchMark(::getpid()) + "XXXXXX" + suffix;
        // mkstemps writes the chosen characters over the six X in place, so it needs a writable,
        // null-terminated copy; the suffix length tells it where the X end.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
        if (fd >= 0) {
            ::close(fd);
            return std::string(buffer.data());
        }
        // A shorter stem can only cure a name that is too long, so any other error ends the loop
        // at once.
        if (errno != ENAMETOOLONG)
            break;
    }
    fail("criar um arquivo temporário ao lado de", path, errno);
}

void refuseLinkOutput(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        throw DataTableError("O arquivo " + inQuotes(path) +
                             " é um atalho (link simbólico): o programa não grava sobre atalhos; escolha "
                             "outro nome.");
}

void giveNewFilePermissions(const std::string& path) {
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 then gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(path.c_str(), 0666 & ~mask) != 0)
        fail("gravar", path, errno);
}

// `to` must already exist, since it is opened without O_CREAT, and its old content is dropped.
// Nothing is flushed to disk here, and a failed copy leaves `to` incomplete.
void copyFileContents(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        fail("ler", from, errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0) {
        // Saved first, because close() may change errno.
        const int e = errno;
        ::close(in);
        fail("gravar", to, e);
    }
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            // A signal interrupted the call before any data moved; it is just repeated.
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
        // write() may accept less than it was given: if 600 of 1000 bytes are taken, the next turn
        // sends the other 400.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                error = errno;
                break;
            }
            done += w;
        }
        if (error != 0)
            break;
    }
    ::close(in);
    // close() can report a write error that was held back, so it counts too, unless an earlier
    // error is already being kept.
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail("copiar", from, error);
}

// A read-only descriptor is enough: fsync flushes the file's data whichever descriptor wrote it.
void syncFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("gravar", path, errno);
    const int rc = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (rc != 0)
        fail("gravar", path, e);
}

// The flush must come before the rename; otherwise a crash could leave the target's name on a file
// whose content never reached the disk.
void replaceFile(const std::string& fresh, const std::string& target) {
    syncFile(fresh);
    struct stat st {};
    // The mode is copied before the rename, so the target's name does not appear with the scratch
    // file's mode. The mask 07777 drops the file type bits; without a target, `fresh` keeps its
    // own mode.
    if (::stat(target.c_str(), &st) == 0)
        ::chmod(fresh.c_str(), st.st_mode & 07777);
    if (std::rename(fresh.c_str(), target.c_str()) != 0)
        fail("substituir", target, errno);
    syncDirectoryOf(target);
}

namespace {

// The rename without replacing; returns 0 or the errno of the failure.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // These two mean that the kernel or the file system lacks the flag. Any other errno, such as
    // EEXIST, is the real answer and must not reach the fallbacks.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // File systems without an atomic no-replace rename: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // Only errors that mean hard links are not supported lead on to the last fallback.
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP)
        return errno;
    // Neither (some removable media): the check and the rename are two steps, the best there is.
    if (fileExists(to))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

void renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (const int error = renameNoReplace(from, to); error != 0)
        fail("renomear", from, error);
    syncDirectoryOf(to);
}

void publishFile(const std::string& fresh, const std::string& target, ExistingFile existing) {
    faultPoint("publish");
    if (existing == ExistingFile::Replace) {
        replaceFile(fresh, target);
        return;
    }
    // No permissions are copied here, as there is no earlier file to take them from. The message
    // names `target`, the name the person chose, not the scratch file.
    syncFile(fresh);
    if (const int error = renameNoReplace(fresh, target); error != 0)
        fail("gravar", target, error);
    syncDirectoryOf(target);
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        fail("apagar", path, errno);
}

// An empty path stands for no file, and a missing file is no error, so undo code can call this
// without checking first.
void discardFile(const std::string& path) noexcept {
    if (!path.empty())
        ::unlink(path.c_str());
}

} // namespace kolpex
