#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace quembry::Tools::Sheet {

// The options a subcommand was given, by name; a flag's value is empty.
using Given = std::map<std::string, std::string>;

// Says what went wrong as "quembry-sheet COMMAND: message" on standard error and gives the exit code.
struct Complaint {
    std::string_view command;
    int Fail(const std::string& message) const;      // 1: the sheet could not be made
    int BadUsage(const std::string& message) const;  // 2: the command line is wrong
};

// Reads "--option value" pairs and the bare `flags` into `given`. Returns what is wrong, or nothing.
std::optional<std::string> ParseArguments(std::span<char* const> args, const std::set<std::string>& options,
                                          const std::set<std::string>& flags, Given& given);

// "--x is required" for the first of `required` not given, or nothing.
std::optional<std::string> MissingOption(const Given& given, std::initializer_list<const char*> required);

// Writes the FMT or classic `page` to --out and, with --photo, its photograph of `seed`. Returns the
// exit code.
int WritePage(const Complaint& say, const cv::Mat& page, const Given& given, std::uint64_t seed);

// A whole decimal number, nothing else.
std::optional<long long> Number(const std::string& text);

// The photograph's --seed, 1 when not given. Returns what is wrong, or nothing.
std::optional<std::string> ReadSeed(const Given& given, std::uint64_t& seed);

}  // namespace quembry::Tools::Sheet
