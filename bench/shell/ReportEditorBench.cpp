// Wall-clock time of the report editor taking a 10 MB report: opened from a plain-text file, from
// an RTF file of the same size written by the program's own writer, and handed over by an analysis
// (showDocument). Three figures each: the command, the events that bring its first screen, and the
// layout of the rest of the document (done a piece at a time while the window answers). Runs on
// the offscreen platform unless another is chosen.
//
//   report_editor_bench [megabytes]

#include "core/ScriptedInteraction.h"
#include "shell/RtfWriter.h"
#include "shell/ui/Trelat.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

using namespace kolpex;

namespace {

// A report of the usual shape: lines of a table of means with right-aligned numbers.
std::string reportText(std::size_t bytes) {
    std::string text;
    text.reserve(bytes + 128);
    char line[128];
    for (long i = 1; text.size() < bytes; ++i) {
        std::snprintf(line, sizeof line, "%16ld%16.6f%16.6f%16.6f   a  b\r\n", i, 50.0 + (i % 977) * 0.013,
                      (i % 311) * 1.7, 1.0 / static_cast<double>(i));
        text += line;
    }
    return text;
}

std::string reportRtf(const std::string& text) {
    RtfContent content;
    RtfCharFormat courier;
    courier.fontName = "Courier New";
    courier.halfPoints = 20;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        RtfParagraph p;
        p.markFormat = courier;
        p.runs.push_back(RtfRun{text.substr(from, end - from), courier});
        content.paragraphs.push_back(std::move(p));
        from = end + 2;
    }
    return writeRtf(content);
}

void writeFile(const QString& path, const std::string& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

struct Seconds {
    double command, commandCpu, firstScreen, wholeLayout;
};

// Processor time of this thread: what the command costs whatever else the machine runs.
double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds for `command`, for the events that show its first screen, and for the layout of the
// rest of the document.
Seconds timed(Trelat& w, const std::function<void()>& command) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const double startCpu = threadCpu();
    command();
    const double commandCpu = threadCpu() - startCpu;
    const auto loaded = clock::now();
    QApplication::processEvents(); // the first screen, as a person would see it
    const auto shown = clock::now();
    w.Editor->document()->pageCount(); // waits for the lazy layout to reach the end
    const auto laidOut = clock::now();
    return {std::chrono::duration<double>(loaded - start).count(), commandCpu,
            std::chrono::duration<double>(shown - loaded).count(),
            std::chrono::duration<double>(laidOut - shown).count()};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const auto bytes = static_cast<std::size_t>(megabytes * 1e6);
    const std::string text = reportText(bytes);
    // Rich text spends about as many bytes on formats as on text: the RTF file holds fewer lines, so
    // that both files have the size asked for.
    std::string rtf = reportRtf(text);
    rtf = reportRtf(reportText(static_cast<std::size_t>(static_cast<double>(bytes) * bytes / rtf.size())));
    QTemporaryDir dir;
    const QString txtPath = dir.filePath(QStringLiteral("relatorio.txt"));
    const QString rtfPath = dir.filePath(QStringLiteral("relatorio.rtf"));
    writeFile(txtPath, text);
    writeFile(rtfPath, rtf);

    ScriptedInteraction ui;
    Trelat w(ui);
    w.resize(900, 700);
    w.show();
    QApplication::processEvents();
    std::printf("text %.1f MB, RTF %.1f MB\n", text.size() / 1e6, rtf.size() / 1e6);
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"open .txt", [&] { w.loadFile(txtPath); }},
        {"open .rtf", [&] { w.loadFile(rtfPath); }},
        {"showDocument",
         [&] {
             w.document().clear();
             w.document().append(text);
             w.showDocument();
         }},
    };
    for (const auto& c : cases) {
        w.FileNew();
        w.Editor->document()->setModified(false);
        QApplication::processEvents();
        const Seconds s = timed(w, c.command);
        std::printf("%-13s command %.3f s (cpu %.3f s)   first screen %.3f s   rest of the layout %.3f s   "
                    "(%d paragraphs)\n",
                    c.name, s.command, s.commandCpu, s.firstScreen, s.wholeLayout,
                    w.Editor->document()->blockCount());
        w.Editor->document()->setModified(false);
    }
}
