/*
 * Command line handling and page output shared by the sheet subcommands. ParseArguments fills the
 * map of options, and MissingOption, ReadSeed and WritePage then work from that map, so it has to
 * run first. The parsing helpers return a message for the caller to report, while WritePage
 * reports through the Complaint it is given and returns an exit code.
 */
#include "tools/sheet/Arguments.h"

#include "omr/print/Photograph.h"
#include "tools/common/Pictures.h"

#include <charconv>
#include <iostream>

namespace quembry::Tools::Sheet {
namespace {

// Small enough for a 32-bit int, which matters because the tarsel command narrows the seed to int.
constexpr long long kLargestSeed = 1'000'000'000;

int Say(std::string_view command, const std::string& message, int code) {
    std::cerr << "quembry-sheet " << command << ": " << message << "\n";
    return code;
}

}  // namespace

int Complaint::Fail(const std::string& message) const { return Say(command, message, 1); }

int Complaint::BadUsage(const std::string& message) const { return Say(command, message, 2); }

std::optional<std::string> ParseArguments(std::span<char* const> args, const std::set<std::string>& options,
                                          const std::set<std::string>& flags, Given& given) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string option = args[i];
        if (given.contains(option)) return option + " is given twice";
        if (flags.contains(option)) {
            // A flag takes no value; its presence in the map is what callers test.
            given[option] = "";
            continue;
        }
        if (!options.contains(option)) return "unknown option '" + option + "'";
        if (i + 1 >= args.size()) return option + " needs a value";
        // The next argument is taken whatever it looks like, so a value may begin with dashes.
        given[option] = args[++i];
    }
    return std::nullopt;
}

std::optional<std::string> MissingOption(const Given& given, std::initializer_list<const char*> required) {
    for (const char* option : required) {
        if (!given.contains(option)) return std::string(option) + " is required";
    }
    return std::nullopt;
}

int WritePage(const Complaint& say, const cv::Mat& page, const Given& given, std::uint64_t seed) {
    // at() throws when --out is absent, so callers check for it with MissingOption beforehand.
    const std::string& out = given.at("--out");
    if (!WritePng(page, out)) return say.Fail("cannot write " + out);
    // The page is already on disk by now and stays there if the photograph cannot be written.
    if (const auto photo = given.find("--photo"); photo != given.end()) {
        const auto frame = OpticReads::Print::Photograph(page, OpticReads::Print::PhotoParamsForSeed(seed), seed);
        if (!WritePng(frame.rgba, photo->second)) return say.Fail("cannot write " + photo->second);
    }
    return 0;
}

std::optional<long long> Number(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12" and "-5" pass; "12a", "+5" and " 5" do not, and a number too large for long long is
    // reported through `ec`.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadSeed(const Given& given, std::uint64_t& seed) {
    // Set before any return, so the caller has a usable seed even when the option is absent.
    seed = 1;
    const auto it = given.find("--seed");
    if (it == given.end()) return std::nullopt;
    if (!given.contains("--photo")) return "--seed goes with --photo";
    const auto n = Number(it->second);
    if (!n || *n < 0 || *n > kLargestSeed) return "--seed must be a number from 0 to " + std::to_string(kLargestSeed);
    seed = static_cast<std::uint64_t>(*n);
    return std::nullopt;
}

}  // namespace quembry::Tools::Sheet
