/*
 * Turns the command line into options and runs the shell with them; help exits with 0, arguments
 * that do not parse exit with 2, and otherwise the run's own code is returned.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Shell.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    quembry::ParsedOptions parsed = quembry::ParseOptions(args);
    if (parsed.help) {
        std::cout << quembry::UsageText();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "quembry: " << parsed.error << "\n\n" << quembry::UsageText();
        return 2;
    }
    quembry::RunResult result = quembry::RunShell(*parsed.options);
    if (!result.message.empty()) std::cerr << "quembry: " << result.message << "\n";
    return result.exitCode;
}
