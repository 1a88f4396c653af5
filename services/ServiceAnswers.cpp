/*
 * Works out from a download address whether it names a form template and which local file name it
 * gets.
 */
#include "services/ServiceAnswers.h"

#include <algorithm>
#include <cctype>

namespace AppServices::ServiceAnswers {

std::string FmtFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // Only the first ".fmt" in the name is replaced: "forms/a.fmt" gives "a.txt".
    if (const auto dot = name.find(".fmt"); dot != std::string::npos) {
        name.replace(dot, 4, ".txt");
    }
    return name;
}

bool IsFmtPath(std::string_view path) {
    std::string lower(path);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(".fmt") != std::string::npos;
}

}  // namespace AppServices::ServiceAnswers
