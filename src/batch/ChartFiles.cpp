#include "batch/ChartFiles.h"

#include "core/Errors.h"
#include "data/FileOutput.h"
#include "data/TableFiles.h"
#include "data/TableRules.h"
#include "data/TextExport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kolpex::batch {

namespace fs = std::filesystem;

namespace {

// The process that owns a scratch file by its name, or 0 when the name is not one of ours.
pid_t scratchOwner(std::string_view name) {
    const std::string_view mark = kChartScratchMark;
    const std::size_t at = name.rfind(mark);
    if (at == std::string_view::npos || (at != 0 && name[at - 1] != '.'))
        return 0;
    std::string_view rest = name.substr(at + mark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 6)
        return 0;
    pid_t pid = 0;
    for (const char c : rest.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100000000)
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

// Removes the scratch files that runs killed while writing a chart left in `folder`: only files
// of ours, and only of processes that no longer exist.
void removeDeadScratch(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const pid_t owner = scratchOwner(it->path().filename().string());
        if (owner <= 0 || owner == ::getpid())
            continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(it->path().c_str());
    }
}

// A new empty scratch file beside `path`, created exclusively; raises the reason it cannot be.
std::string createScratch(const fs::path& path) {
    const std::string marked = kChartScratchMark + std::to_string(::getpid()) + "-XXXXXX";
    for (const std::string& name : {path.filename().string() + "." + marked, marked}) {
        std::string pattern = (path.parent_path() / name).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const int fd = ::mkstemp(buffer.data());
        if (fd >= 0) {
            ::close(fd);
            return std::string(buffer.data());
        }
        if (errno != ENAMETOOLONG)
            break;
    }
    throw DataTableError(fileErrorMessage("gravar", path.string(), errno));
}

// The file's bytes, or the reason there are none.
std::optional<std::string> chartBytes(const Chart& chart, const std::string& ext, std::string& bytes) {
    if (ext == ".svg") {
        bytes = chartSvg(chart);
        return std::nullopt;
    }
    if (ext == ".png" && !canWritePng())
        return std::string(kNoPng) + "; use um nome terminado em .svg";
    if (ext != ".png")
        return "o gráfico é gravado em SVG ou PNG: use um nome terminado em .svg ou .png";
    bytes = chartPng(chart);
    if (bytes.empty())
        return std::string("não foi possível desenhar o gráfico em PNG");
    return std::nullopt;
}

} // namespace

std::string chartExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::optional<std::string> writeChartFile(const Chart& chart, const fs::path& path, Interaction& ui) {
    std::string bytes;
    if (const auto failure = chartBytes(chart, chartExtension(path), bytes))
        return *failure + " (" + path.string() + ")";

    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fileErrorMessage("gravar o gráfico em", path.string(), EISDIR);
    ExistingFile existing = ExistingFile::Keep;
    if (fileExists(path.string())) {
        if (ui.question(kExportExists, Buttons::YesNo, Answer::No) != Answer::Yes)
            return "O arquivo " + inQuotes(path.string()) +
                   " já existe e não foi substituído; para substituí-lo, " + "responda \"yes\" a \"" +
                   kExportExists + "\" em \"answers\".";
        existing = ExistingFile::Replace;
    }

    removeDeadScratch(path.parent_path());
    std::string scratch;
    try {
        scratch = createScratch(path);
        FileOutput out(scratch, path.string());
        out.stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (existing == ExistingFile::Keep)
            giveNewFilePermissions(scratch);
        publishFile(scratch, path.string(), existing);
    } catch (const DataTableError& e) {
        discardFile(scratch);
        return std::string(e.what());
    }
    return std::nullopt;
}

} // namespace kolpex::batch
