#pragma once

#include "config/localization/Models.h"
#include "framework/core/Singleton.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Localizations {

// The word table that supplies every user text. A key without a text shows as "[" + key + "]".
class LanguageManager : public Pleko::Core::Singleton<LanguageManager> {
public:
    // The text of `key` from the application's word table; "[" + key + "]" when there is none.
    template <class... A>
    static std::string Text(std::string_view key, const A&... args) {
        LanguageManager* words = Instance();
        if (!words) return "[" + std::string(key) + "]";
        if constexpr (sizeof...(A) == 0)
            return words->GetText(key);
        else
            return words->GetText(key, args...);
    }

    static constexpr const char* kResourceName = "Data/Languages/TR";

    explicit LanguageManager(std::string resourceName = kResourceName) : _resourceName(std::move(resourceName)) {}

    // Loads the word table when its resource exists; a missing resource changes nothing and logs nothing (it is
    // looked for again at the next lookup). A malformed table is logged once with the file and the problem and is
    // not read again.
    void InitLanguage();

    std::string GetText(std::string_view key);
    // The text with its placeholders filled: as many arguments are used as the text holds placeholders, the i-th
    // replacing every "{i}"; placeholders without an argument stay.
    std::string GetText(std::string_view key, const std::vector<std::string>& args);
    template <class A0, class... A>
    std::string GetText(std::string_view key, const A0& first, const A&... rest) {
        return GetText(key, std::vector<std::string>{ArgText(first), ArgText(rest)...});
    }

    // Month 1 to 12 and week day 0 (Sunday) to 6, looked up by their English names.
    std::string GetMonthName(int month);
    std::string GetDayName(int day);

    const std::optional<Models::Language>& CurrentLanguage() const { return _currentLanguage; }

    static std::string FillPlaceholders(std::string text, const std::vector<std::string>& args);

private:
    template <class T>
    static std::string ArgText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            static_assert(std::is_arithmetic_v<T>, "pass numbers or texts");
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
            return ec == std::errc{} ? std::string(buf, end) : std::string();
        }
    }

    std::string _resourceName;
    std::optional<Models::Language> _currentLanguage;
    bool _malformed = false;
};

}  // namespace Localizations
