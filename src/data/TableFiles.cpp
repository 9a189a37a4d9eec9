#include "data/TableFiles.h"

#include "core/Errors.h"
#include "data/TableRules.h"

#include <algorithm>
#include <cerrno>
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

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return ext;
}

void syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string fileErrorMessage(const std::string& action, const std::string& path, int error) {
    std::string why;
    switch (error) {
    case ENOENT:
        why = "o arquivo ou a pasta não existe";
        break;
    case EEXIST:
        why = "já existe um arquivo com esse nome";
        break;
    case EACCES:
    case EPERM:
        why = "sem permissão de acesso";
        break;
    case EROFS:
        why = "o disco só permite leitura";
        break;
    case ENOSPC:
    case EDQUOT:
        why = "o disco está cheio";
        break;
    case EISDIR:
        why = "o nome é de uma pasta";
        break;
    case EXDEV:
        why = "origem e destino estão em discos diferentes";
        break;
    default:
        why = std::string("erro do sistema: ") + std::strerror(error);
    }
    return "Não foi possível " + action + " " + inQuotes(path) + ": " + why + ".";
}

TableFormat tableFormatOf(const std::string& path) {
    const std::string ext = lowerExtension(path);
    if (ext == ".db")
        return TableFormat::Sqlite;
    if (ext == ".dbf")
        return TableFormat::Dbase;
    throw DataTableError("O arquivo " + inQuotes(path) + " não é uma tabela: use a extensão .db ou .dbf.");
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void requireTableFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw DataTableError("O arquivo " + inQuotes(path) + " não existe.");
    if (!S_ISREG(st.st_mode))
        throw DataTableError(inQuotes(path) + " não é um arquivo de tabela.");
}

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

std::string createScratchBeside(const std::string& path, const std::string& suffix) {
    const std::filesystem::path p(path);
    std::string pattern = (p.parent_path() / p.stem()).string() + ".tmp-XXXXXX" + suffix;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        fail("criar um arquivo temporário ao lado de", path, errno);
    ::close(fd);
    return std::string(buffer.data());
}

void giveNewFilePermissions(const std::string& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::chmod(path.c_str(), 0666 & ~mask) != 0)
        fail("gravar", path, errno);
}

void copyFileContents(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        fail("ler", from, errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        fail("gravar", to, e);
    }
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (n == 0)
            break;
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
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error != 0)
        fail("copiar", from, error);
}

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

void replaceFile(const std::string& fresh, const std::string& target) {
    syncFile(fresh);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        ::chmod(fresh.c_str(), st.st_mode & 07777);
    if (std::rename(fresh.c_str(), target.c_str()) != 0)
        fail("substituir", target, errno);
    syncDirectoryOf(target);
}

void renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        syncDirectoryOf(to);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS)
        fail("renomear", from, errno);
    // File systems without an atomic no-replace rename: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        syncDirectoryOf(to);
        return;
    }
    if (errno != EPERM && errno != ENOTSUP)
        fail("renomear", from, errno);
    if (fileExists(to))
        fail("renomear", from, EEXIST);
    if (std::rename(from.c_str(), to.c_str()) != 0)
        fail("renomear", from, errno);
}

void removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        fail("apagar", path, errno);
}

void discardFile(const std::string& path) noexcept {
    if (!path.empty())
        ::unlink(path.c_str());
}

} // namespace kolpex
