#include "batch/CommandLine.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#ifdef KOLPEX_PICTURES
namespace kolpex::batch {
void installPictureWriters();
}
#endif

int main(int argc, char** argv) {
    // Only the numbers of the reports' general format follow the user's locale, as in the program;
    // everything read from an analysis file means the same under every locale.
    std::setlocale(LC_NUMERIC, "");
    std::ios::sync_with_stdio(false);
#ifdef KOLPEX_PICTURES
    kolpex::batch::installPictureWriters();
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    return kolpex::batch::runCommandLine(args, std::cout, std::cerr);
}
