#include "shell/ui/QtInteraction.h"
#include "shell/ui/TKolpex1.h"

#include <QApplication>
#include <QFont>

#include <clocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt sets the C locale from the environment; General() writes the user's decimal separator.
    std::setlocale(LC_NUMERIC, "");
    QApplication::setApplicationName(QStringLiteral("Kolpex"));
    QApplication::setApplicationVersion(QStringLiteral(KOLPEX_VERSION));

    // Reports are laid out for these fonts; the Liberation fonts are their metric twins.
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial Black"), QStringLiteral("Liberation Sans"));

    kolpex::QtInteraction interaction;
    kolpex::TKolpex1 mainWindow(interaction);
    interaction.setParent(&mainWindow);
    mainWindow.show();
    return QApplication::exec();
}
