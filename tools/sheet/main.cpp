/*
 * Picks a form family by the first command-line argument, looks it up in one constant table that
 * also supplies the usage text, and returns the chosen handler's result as the exit status.
 */
#include "tools/sheet/Subcommand.h"

#include <array>
#include <iostream>
#include <span>

using quembry::Tools::Sheet::Subcommand;

namespace {

// Each form family is one entry.
constexpr std::array kSubcommands = {
    Subcommand{"fmt",
               "fmt --template FILE --qr TEXT [--cells FILE] [--answers LETTERS] [--dpi N] --out PAGE.png "
               "[--photo FRAME.png --seed N]",
               &quembry::Tools::Sheet::RunFmt},
    Subcommand{"classic",
               "classic --type CODE --qr TEXT [--answers LETTERS] [--student DIGITS] --out PAGE.png "
               "[--photo FRAME.png --seed N] | classic --list | classic --catalog",
               &quembry::Tools::Sheet::RunClassic},
    Subcommand{"tarsel",
               "tarsel --layout 17|19|27|31 --exam-id N --student DIGITS [--answers LETTERS] --out PAGE.png "
               "[--photo FRAME.png --seed N]",
               &quembry::Tools::Sheet::RunTarsel},
};

// Returns 2 so that main can pass it straight on as the exit status for a missing or unknown
// family.
int Usage() {
    std::cerr << "usage:\n";
    for (const Subcommand& s : kSubcommands) std::cerr << "  quembry-sheet " << s.usage << "\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string_view name = argv[1];
    for (const Subcommand& s : kSubcommands) {
        // The handler gets only what follows the family name: "fmt --dpi 300" has argc 4 and
        // yields a span of 2. The argc check above keeps argc - 2 from going negative before the
        // cast; a bare family name gives an empty span.
        if (s.name == name) return s.run(std::span<char* const>(argv + 2, static_cast<std::size_t>(argc - 2)));
    }
    std::cerr << "quembry-sheet: unknown form family '" << name << "'\n";
    return Usage();
}
