#include "batch/ChartFiles.h"

#include <algorithm>
#include <cctype>

namespace kolpex::batch {

std::string chartExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

std::optional<std::string> writeChartFile(const Chart& chart, const std::filesystem::path& path) {
    const std::string ext = chartExtension(path);
    bool written = false;
    if (ext == ".svg")
        written = writeChartSvg(path.string(), chart);
    else if (ext == ".png" && canWritePng())
        written = writeChartPngFile(path.string(), chart);
    else if (ext == ".png")
        return std::string(kNoPng) + "; use um nome terminado em .svg";
    else
        return "o gráfico é gravado em SVG ou PNG: use um nome terminado em .svg ou .png (" + path.string() +
               ")";
    if (!written)
        return "Não foi possível gravar o gráfico em " + path.string();
    return std::nullopt;
}

} // namespace kolpex::batch
