// Writes an example table (".db" or ".dbf") from its readable CSV form, the one the golden tests
// compare the table with: make_anova_example_table DADOS.csv TABELA.db
#include "ExampleCsv.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: make_anova_example_table DADOS.csv TABELA.db\n";
        return 2;
    }
    try {
        const auto csv = kolpex::test::readExampleCsv(argv[1]);
        std::filesystem::remove(argv[2]);
        auto table = kolpex::DataTable::create(argv[2], csv.columns);
        kolpex::DataTable::Batch batch(*table);
        for (const auto& row : csv.rows)
            table->appendRow(row);
        batch.commit();
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
