/*
 * Loads the word table from its JSON resource and looks up texts, month names and day names in it.
 * The GetText methods call InitLanguage as long as no table is loaded, so no separate start-up
 * call is needed. ParseLanguage turns the JSON into a Language, and FillPlaceholders puts
 * arguments into a text that was found.
 */
#include "config/localization/LanguageManager.h"

#include "engine/io/Resources.h"
#include "framework/utils/AppLogger.h"

#include <nlohmann/json.hpp>

namespace Localizations {

namespace {

using Pleko::Utils::AppLogger;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Indexed by the day number itself, so Sunday has to stay first.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// `problem` is set only when the result is empty.
std::optional<Models::Language> ParseLanguage(std::string_view text, std::string& problem) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        problem = e.what();
        return std::nullopt;
    }
    // The object check comes first, because the "words" lookups after it need an object.
    if (!j.is_object() || !j.contains("words") || !j["words"].is_array()) {
        problem = "expected an object with a \"words\" array";
        return std::nullopt;
    }
    Models::Language language;
    if (auto k = j.find("languageKey"); k != j.end() && k->is_string()) language.languageKey = k->get<std::string>();
    for (const auto& w : j["words"]) {
        auto key = w.is_object() ? w.find("key") : w.end();
        auto val = w.is_object() ? w.find("val") : w.end();
        // Entries without a string key are skipped. A missing or non-string "val" becomes an empty
        // text, so {"key": "Ok"} later shows as nothing and not as "[Ok]".
        if (!w.is_object() || key == w.end() || !key->is_string()) continue;
        language.words.push_back({key->get<std::string>(), val != w.end() && val->is_string() ? val->get<std::string>() : ""});
    }
    return language;
}

// Counts the non-overlapping matches of {digits} from left to right.
std::size_t CountPlaceholders(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // At least one digit is required: "{0} of {12}" counts 2, while "{}" and "{a}" count 0.
        if (j > i + 1 && j < text.size() && text[j] == '}') {
            ++count;
            i = j;
        }
    }
    return count;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again and the loop ends. `from` must not be empty, as an empty text is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

}  // namespace

void LanguageManager::InitLanguage() {
    if (_malformed) return;
    const auto text = Engine::Resources::LoadText(_resourceName);
    if (!text) return;
    std::string problem;
    auto language = ParseLanguage(*text, problem);
    if (!language) {
        _malformed = true;
        const auto file = Engine::Resources::Find(_resourceName);
        AppLogger::Error("LanguageManager", "malformed word table", file ? file->string() : _resourceName, problem);
        return;
    }
    _currentLanguage = std::move(language);
}

std::string LanguageManager::GetText(std::string_view key) {
    if (!_currentLanguage) InitLanguage();
    if (_currentLanguage) {
        for (const auto& w : _currentLanguage->words) {
            // The first match wins, so a later duplicate of a key has no effect.
            if (w.key == key) return w.val;
        }
    }
    return "[" + std::string(key) + "]";
}

std::string LanguageManager::GetText(std::string_view key, const std::vector<std::string>& args) {
    if (!_currentLanguage) InitLanguage();
    if (_currentLanguage) {
        for (const auto& w : _currentLanguage->words) {
            if (w.key == key) return FillPlaceholders(w.val, args);
        }
    }
    // The arguments are not used when the key has no text.
    return "[" + std::string(key) + "]";
}

std::string LanguageManager::FillPlaceholders(std::string text, const std::vector<std::string>& args) {
    // Counted before anything is inserted, so braces inside arguments don't raise the limit.
    // Numbers should start at 0 without gaps: for "{1}" alone n is 1, only "{0}" is looked for and
    // "{1}" stays.
    const std::size_t n = CountPlaceholders(text);
    for (std::size_t i = 0; i < n && i < args.size(); ++i) {
        ReplaceAll(text, "{" + std::to_string(i) + "}", args[i]);
    }
    return text;
}

std::string LanguageManager::GetMonthName(int month) {
    // A number out of range is itself used as the key: 13 gives "[13]" unless the table has a word
    // "13". GetDayName does the same.
    if (month < 1 || month > 12) return GetText(std::to_string(month));
    return GetText(kMonths[month - 1]);
}

std::string LanguageManager::GetDayName(int day) {
    if (day < 0 || day > 6) return GetText(std::to_string(day));
    return GetText(kDays[day]);
}

}  // namespace Localizations
