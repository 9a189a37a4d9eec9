#include "shell/ui/ProgramExit.h"

#include "core/Interaction.h"
#include "shell/ui/TFormNotaRich.h"
#include "shell/ui/Trelat.h"

#include <QApplication>
#include <QCollator>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <string>
#include <vector>

namespace kolpex {

namespace {

// A window on screen that holds a document: a report window or the report editor. A hidden one is
// a report the user never saw or already closed.
struct DocumentWindow {
    QPointer<QWidget> window;
    bool modified = false;
    bool save() const {
        if (auto* report = qobject_cast<TFormNotaRich*>(window))
            return report->save();
        if (auto* editor = qobject_cast<Trelat*>(window))
            return editor->save();
        return true;
    }
    void closeWithoutAsking() const {
        if (auto* report = qobject_cast<TFormNotaRich*>(window))
            report->closeWithoutAsking();
        else if (window)
            window->hide();
    }
};

std::vector<DocumentWindow> documentWindows() {
    std::vector<DocumentWindow> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto* report = qobject_cast<TFormNotaRich*>(w)) {
            report->refreshView();
            // A report an analysis only emptied holds nothing to lose.
            const bool empty = report->document().text().empty() && report->fileName().empty();
            out.push_back({w, report->modified() && !empty});
        } else if (auto* editor = qobject_cast<Trelat*>(w)) {
            out.push_back({w, editor->modified()});
        }
    }
    // Named in the order of their captions, numbers by value ("RTF2" before "RTF10").
    QCollator order;
    order.setNumericMode(true);
    std::sort(out.begin(), out.end(), [&](const DocumentWindow& a, const DocumentWindow& b) {
        return order.compare(a.window->windowTitle(), b.window->windowTitle()) < 0;
    });
    return out;
}

} // namespace

bool endProgram(Interaction& ui) {
    const std::vector<DocumentWindow> windows = documentWindows();
    std::vector<DocumentWindow> unsaved;
    for (const DocumentWindow& w : windows)
        if (w.modified)
            unsaved.push_back(w);
    if (!unsaved.empty()) {
        std::string question = unsaved.size() == 1 ? "Este relatório foi alterado e não foi salvo:\r"
                                                   : "Estes relatórios foram alterados e não foram salvos:\r";
        for (const DocumentWindow& w : unsaved)
            question += "\r    " + w.window->windowTitle().toStdString();
        question += "\r\rVocê quer salvar as alterações?";
        switch (ui.question(question, Buttons::YesNoCancel, Answer::Yes)) {
        case Answer::Yes:
            for (const DocumentWindow& w : unsaved)
                if (w.window && !w.save())
                    return false;
            break;
        case Answer::No:
            break;
        default:
            return false;
        }
    }
    for (const DocumentWindow& w : windows)
        w.closeWithoutAsking();
    // Outside any event loop (the tests drive the windows without one) there is no loop to end, and
    // an exit asked for now would end the next loop to start, a dialog's.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
    return true;
}

} // namespace kolpex
