#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kolpex {

// The user guide ships as HTML pages in share/kolpex/guia: under the install prefix beside bin/, and
// in the build tree, a few folders above the executables. Returns the folder that holds the guide's
// index page, searched from the program's folder upwards, or an empty text when there is none.
QString findHelpFolder(const QString& programFolder);

// The address of a page of the guide, with its section when the page names one ("anava.html#modelo");
// an empty address when the guide is not found.
QUrl helpUrl(const QString& page, const QString& programFolder);

// What shows a page: the desktop's browser, unless a test puts something else in its place.
using HelpOpener = std::function<bool(const QUrl&)>;

// Puts `opener` in place of the browser and returns what was there; an empty opener restores the
// browser.
HelpOpener setHelpOpener(HelpOpener opener);

// Opens a page of the guide for the "Ajuda" buttons and "Auxílio > Conteúdo". When the guide is
// missing or nothing can show it, the user is told so over `parent`. Returns whether it opened.
bool openHelp(const QString& page, QWidget* parent = nullptr);

} // namespace kolpex
