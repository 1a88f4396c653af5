/*
 * Turns the command line into an AppOptions. ParseOptions walks the arguments from left to right:
 * flags are handled in the loop itself, while options with a value go through a table of setters,
 * which store the value and return an error text, empty when it is accepted. The first error or
 * help request ends the walk, so the result carries options only when all arguments were accepted.
 * The small helpers check addresses, sizes and camera numbers.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace quembry {

namespace {

bool IsHttpUrl(const std::string& text) {
    return (text.starts_with("http://") && text.size() > 7) || (text.starts_with("https://") && text.size() > 8);
}

// Splits at the first 'x', and from_chars must use up each part: "450x800" gives 450 and 800,
// while "450x800x2" fails on "800x2". The width may already be written when the height is refused;
// ParseOptions then returns no options at all.
bool ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view part, int& out) {
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return ec == std::errc() && end == part.data() + part.size() && out >= 64 && out <= 8192;
    };
    std::string_view all(text);
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

// Accepts one to three digits, "0" to "999". Longer numbers are looked up as a path by --camera.
bool IsDeviceNumber(const std::string& text) {
    return !text.empty() && text.size() < 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string UsageText() {
    return "usage: quembry [options]\n"
           "  --data-dir DIR           folder for settings and downloaded files (created when missing)\n"
           "  --domain URL             address of the institution's service\n"
           "  --template-service URL   address of the form template service\n"
           "  --camera DEVICE|FILE     camera number, device file, or a picture, video or folder of pictures\n"
           "  --headless               draw offscreen, without a window\n"
           "  --script FILE            run the steps of a JSON script, then quit\n"
           "  --screenshot-dir DIR     where script screenshots are written (created when missing)\n"
           "  --size WxH               window size in pixels (default 450x800)\n"
           "  --log                    write log lines to standard error\n"
           "  --help                   show this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    AppOptions options;
    using Setter = std::function<std::string(const std::string&)>;
    std::map<std::string, Setter> valued = {
        {"--data-dir", [&](const std::string& v) { options.dataDir = v; return std::string(); }},
        {"--domain",
         [&](const std::string& v) {
             options.domain = v;
             return IsHttpUrl(v) ? std::string() : "--domain needs an http:// or https:// address, not '" + v + "'";
         }},
        {"--template-service",
         [&](const std::string& v) {
             options.templateService = v;
             return IsHttpUrl(v) ? std::string()
                                 : "--template-service needs an http:// or https:// address, not '" + v + "'";
         }},
        {"--camera",
         [&](const std::string& v) {
             options.camera = v;
             std::error_code ec;
             // The error_code overload returns false on a failed lookup instead of throwing, so
             // the user gets the message below.
             if (IsDeviceNumber(v) || std::filesystem::exists(v, ec)) return std::string();
             return "--camera: no camera device or file '" + v + "'";
         }},
        {"--script",
         [&](const std::string& v) {
             options.script = v;
             std::error_code ec;
             return std::filesystem::is_regular_file(v, ec) ? std::string() : "--script: no such file '" + v + "'";
         }},
        {"--screenshot-dir", [&](const std::string& v) { options.screenshotDir = v; return std::string(); }},
        {"--size",
         [&](const std::string& v) {
             return ParseSize(v, options.width, options.height)
                        ? std::string()
                        : "--size needs WIDTHxHEIGHT with 64 to 8192 pixels each, not '" + v + "'";
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Handled in turn like the rest: an error before --help is reported instead, and arguments
        // after it are not read.
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            return result;
        }
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--log") {
            options.log = true;
            continue;
        }
        auto setter = valued.find(arg);
        if (setter == valued.end()) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            result.error = arg + " needs a value";
            return result;
        }
        // The increment steps over the value, so the loop does not read it as an option. When an
        // option is repeated, the later value wins.
        result.error = setter->second(args[++i]);
        if (!result.error.empty()) return result;
    }
    result.options = options;
    return result;
}

}  // namespace quembry
