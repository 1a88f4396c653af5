#pragma once

#include <span>
#include <string_view>

namespace quembry::Tools::Sheet {

// One form family the command renders: `quembry-sheet NAME ARGS...`. `run` gets the arguments after
// the name and returns the exit code: 0 done, 1 the sheet could not be made, 2 bad usage.
struct Subcommand {
    std::string_view name;
    std::string_view usage;
    int (*run)(std::span<char* const> args);
};

int RunFmt(std::span<char* const> args);
int RunClassic(std::span<char* const> args);
int RunTarsel(std::span<char* const> args);

}  // namespace quembry::Tools::Sheet
