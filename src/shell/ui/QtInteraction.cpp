#include "shell/ui/QtInteraction.h"

#include "shell/FileFilter.h"
#include "shell/LineEnds.h"
#include "shell/ui/DialogFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace kolpex {

namespace {
QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Message boxes carry the application's title, as the program's own boxes always did.
QString title() {
    return QApplication::applicationName();
}
} // namespace

QString QtInteraction::boxText(const std::string& text) {
    return fromUtf8(withLf(text));
}

void QtInteraction::information(const std::string& text) {
    QMessageBox::information(parent_, title(), boxText(text));
}

void QtInteraction::warning(const std::string& text) {
    QMessageBox::warning(parent_, title(), boxText(text));
}

void QtInteraction::error(const std::string& text) {
    QMessageBox::critical(parent_, title(), boxText(text));
}

Answer QtInteraction::question(const std::string& text, Buttons buttons, Answer goOn) {
    QMessageBox::StandardButtons set;
    switch (buttons) {
    case Buttons::YesNo:
        set = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case Buttons::OkCancel:
        set = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    }
    auto toButton = [](Answer a) {
        switch (a) {
        case Answer::Yes:
            return QMessageBox::Yes;
        case Answer::No:
            return QMessageBox::No;
        case Answer::Ok:
            return QMessageBox::Ok;
        case Answer::Cancel:
            break;
        }
        return QMessageBox::Cancel;
    };
    const auto icon = buttons == Buttons::OkCancel ? QMessageBox::Warning : QMessageBox::Question;
    QMessageBox box(icon, title(), boxText(text), set, parent_);
    box.setDefaultButton(toButton(goOn));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return Answer::Cancel;
    }
}

std::optional<std::string> QtInteraction::inputText(const std::string& caption, const std::string& prompt,
                                                    const std::string& initial) {
    bool ok = false;
    const QString value = QInputDialog::getText(parent_, fromUtf8(caption), boxText(prompt),
                                                QLineEdit::Normal, fromUtf8(initial), &ok);
    if (!ok)
        return std::nullopt;
    return value.toStdString();
}

std::optional<std::string> QtInteraction::openFileName(const std::string& filter,
                                                       const std::string& defaultExt) {
    QFileDialog dialog(parent_, QString(), fileDialogFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(fromUtf8(qtNameFilters(filter)));
    dialog.setDefaultSuffix(fromUtf8(defaultExt));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberFileDialogChoice(dialog.selectedFiles().first());
    return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtInteraction::saveFileName(const std::string& filter,
                                                       const std::string& defaultExt,
                                                       const std::string& initial) {
    QFileDialog dialog(parent_, QString(), fileDialogFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(fromUtf8(qtNameFilters(filter)));
    dialog.setDefaultSuffix(fromUtf8(defaultExt));
    if (!initial.empty())
        dialog.selectFile(fromUtf8(initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    rememberFileDialogChoice(dialog.selectedFiles().first());
    return dialog.selectedFiles().first().toStdString();
}

ContrastEntry QtInteraction::contrastDialog(const ContrastPrompt& prompt) {
    if (!contrastWindow_)
        return ContrastEntry{};
    return contrastWindow_(prompt);
}

} // namespace kolpex
