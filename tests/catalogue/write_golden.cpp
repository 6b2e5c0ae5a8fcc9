// Writes the catalogue's golden file from the catalogue as built:
//   cmake --build BUILD --target refresh-catalogue-golden
// and the change to review is the file's diff.
#include "tests/catalogue/catalogue_text.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: write_golden PATH\n", stderr);
        return 2;
    }
    catalogue::BuildCatalogue();
    const std::string text = cataloguetest::CatalogueText();
    std::FILE *file = std::fopen(argv[1], "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size()
        || std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
