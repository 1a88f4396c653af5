#pragma once

#include <string>
#include <vector>

namespace Localizations::Models {

struct AppWord {
    std::string key;
    std::string val;  // may hold numbered placeholders "{0}", "{1}", ...
};

struct Language {
    std::string languageKey;
    std::vector<AppWord> words;
};

}  // namespace Localizations::Models
