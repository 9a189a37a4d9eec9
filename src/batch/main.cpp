#include "batch/BatchRunner.h"

#include <clocale>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

namespace {
int usage() {
    std::cerr << "uso: kolpex-batch [--seed N] ARQUIVO.json   (\"-\" lê da entrada padrão)\n";
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    std::optional<unsigned long long> seed;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seed") {
            if (i + 1 >= argc)
                return usage();
            try {
                seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                return usage();
            }
        } else if (file.empty()) {
            file = arg;
        } else {
            return usage();
        }
    }
    if (file.empty())
        return usage();
    std::ios::sync_with_stdio(false);
    return kolpex::batch::runAnalysisFile(file, seed, std::cout, std::cerr);
}
