/*
 * Turns a JSON document into the app's configuration and answers which company, themes and domain
 * are in force. Reading is lenient: a key that is missing or has the wrong type leaves the field
 * at its default, and no error is reported. The current company is looked up by id on each
 * request, and both theme lookups go through it, joining on the theme name. The domain can come
 * from an override instead, in which case no company is needed.
 */
#include "config/AppConfig.h"

#include <nlohmann/json.hpp>

namespace quembry::AppConfigs {

namespace {

using nlohmann::json;

// Leaves out untouched unless the key holds a string; a number is not converted to text. The other
// overloads follow the same rule for their own types.
void Read(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

// Takes whole numbers only: 3 is read, while 3.0 and "3" leave the old value.
void Read(const json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) out = it->get<int>();
}

void Read(const json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

template <class E>
    requires std::is_enum_v<E>
void Read(const json& j, const char* key, E& out) {
    // Starts from the present value, so a missing key casts back to the same enumerator. The call
    // below picks the int overload because value is an int.
    int value = static_cast<int>(out);
    Read(j, key, value);
    out = static_cast<E>(value);
}

// Each channel is read by itself, so {"r": 1} sets red and keeps the other three. Whole numbers
// are accepted as well as fractions.
void Read(const json& j, const char* key, Color& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return;
    // The two arrays run in parallel; their order must match.
    float* parts[] = {&out.r, &out.g, &out.b, &out.a};
    const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
        auto p = it->find(names[i]);
        if (p != it->end() && p->is_number()) *parts[i] = p->get<float>();
    }
}

// Begins with the type's own defaults, so a theme that names just a few colors is still complete.
ThemeConfig ReadTheme(const json& j) {
    ThemeConfig t;
    Read(j, "themeName", t.themeName);
    Read(j, "primaryColor1", t.primaryColor1);
    Read(j, "primaryColor2", t.primaryColor2);
    Read(j, "color1", t.color1);
    Read(j, "color2", t.color2);
    Read(j, "color3", t.color3);
    Read(j, "activeColor", t.activeColor);
    Read(j, "expiredColor", t.expiredColor);
    Read(j, "nearColor", t.nearColor);
    Read(j, "disableColor", t.disableColor);
    Read(j, "continueColor", t.continueColor);
    Read(j, "titleBarColor", t.titleBarColor);
    return t;
}

AppTheme ReadAppTheme(const json& j) {
    AppTheme t;
    Read(j, "themeName", t.themeName);
    Read(j, "menuBackground", t.menuBackground);
    Read(j, "backgroundMainDark", t.backgroundMainDark);
    Read(j, "textMainLight", t.textMainLight);
    Read(j, "backgroundMainMedium", t.backgroundMainMedium);
    Read(j, "textMainDark", t.textMainDark);
    Read(j, "btnColor0", t.btnColor0);
    Read(j, "btnColor1", t.btnColor1);
    Read(j, "btnColor2", t.btnColor2);
    Read(j, "btnTextLight", t.btnTextLight);
    Read(j, "btnTextDark", t.btnTextDark);
    Read(j, "iconLight", t.iconLight);
    Read(j, "iconDark", t.iconDark);
    Read(j, "lostPassColor", t.lostPassColor);
    return t;
}

Company ReadCompany(const json& j) {
    Company c;
    Read(j, "name", c.name);
    Read(j, "companyId", c.companyId);
    Read(j, "companyServiceId", c.companyServiceId);
    Read(j, "androidProductName", c.androidProductName);
    Read(j, "iosProductName", c.iosProductName);
    Read(j, "aliasName", c.aliasName);
    Read(j, "aliasPass", c.aliasPass);
    Read(j, "logoFolder", c.logoFolder);
    Read(j, "androidPackageName", c.androidPackageName);
    Read(j, "iosPackageName", c.iosPackageName);
    Read(j, "iosTargetDevice", c.iosTargetDevice);
    Read(j, "runWithOldOptics", c.runWithOldOptics);
    Read(j, "themeName", c.themeName);
    Read(j, "releaseDomain", c.releaseDomain);
    Read(j, "debugDomain", c.debugDomain);
    Read(j, "videoWebPageLink", c.videoWebPageLink);
    Read(j, "androidVersionCode", c.androidVersionCode);
    return c;
}

// Keeps the order of the array and drops items that are not objects: [{}, 5, {}] gives two
// entries, both with default values. A missing key or a value that is not an array gives an empty
// list.
template <class T, class F>
std::vector<T> ReadList(const json& j, const char* key, F read) {
    std::vector<T> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& item : *it) {
        if (item.is_object()) out.push_back(read(item));
    }
    return out;
}

// Adds the slash only when it is absent, so "host" and "host/" both become "host/". An empty
// domain stays empty instead of turning into a lone slash.
std::string WithSlash(std::string domain) {
    if (!domain.empty() && domain.back() != '/') domain += '/';
    return domain;
}

}  // namespace

// With duplicate ids the first company wins. The pointer leads into companies and is no longer
// valid once that list is changed or the config destroyed. Although the method is const it also
// refreshes the copy in _currentCompany, so calls from several threads on one config need a lock.
const Company* AppConfig::CurrentCompany() const {
    for (const auto& c : companies) {
        if (c.companyId == currentCompanyId) {
            _currentCompany = c;
            return &c;
        }
    }
    // Drops the copy of an earlier match, so it cannot outlive a change of id.
    _currentCompany.reset();
    return nullptr;
}

// Returns a copy of the first theme with the company's theme name. No value can mean either that
// no company matches or that no theme bears its name.
std::optional<ThemeConfig> AppConfig::CurrentTheme() const {
    const Company* company = CurrentCompany();
    if (!company) return std::nullopt;
    for (const auto& t : themes) {
        if (t.themeName == company->themeName) return t;
    }
    return std::nullopt;
}

// Uses the same company theme name as CurrentTheme but searches the other list, so one of the two
// can be found while the other is not.
std::optional<AppTheme> AppConfig::CurrentAppTheme() const {
    const Company* company = CurrentCompany();
    if (!company) return std::nullopt;
    for (const auto& t : appThemes) {
        if (t.themeName == company->themeName) return t;
    }
    return std::nullopt;
}

std::string AppConfig::CurrentDomain() const {
    // Checked before the company lookup, so an override works even when the current id matches no
    // company. The company's releaseDomain is returned as it was written, and without a company
    // the result is empty.
    if (!domainOverride.empty()) return WithSlash(domainOverride);
    const Company* company = CurrentCompany();
    return company ? company->releaseDomain : std::string();
}

// Accepts any JSON value; one that is not an object gives a config of defaults. The current id is
// not checked against the companies here, so a mismatch first shows when CurrentCompany returns
// null.
AppConfig AppConfig::FromJson(const json& j) {
    AppConfig config;
    if (!j.is_object()) return config;
    Read(j, "storePassword", config.storePassword);
    Read(j, "currentCompanyId", config.currentCompanyId);
    Read(j, "versionNumber", config.versionNumber);
    Read(j, "featureNumber", config.featureNumber);
    Read(j, "buildNumber", config.buildNumber);
    config.themes = ReadList<ThemeConfig>(j, "themes", ReadTheme);
    config.appThemes = ReadList<AppTheme>(j, "appThemes", ReadAppTheme);
    config.companies = ReadList<Company>(j, "companies", ReadCompany);
    // Without a settings object the three fields keep their defaults, just like single missing
    // keys inside it.
    if (auto s = j.find("settings"); s != j.end() && s->is_object()) {
        Read(*s, "fmtListPassword", config.settings.fmtListPassword);
        Read(*s, "templateServiceUrl", config.settings.templateServiceUrl);
        Read(*s, "checkConnectionUrl", config.settings.checkConnectionUrl);
    }
    return config;
}

}  // namespace quembry::AppConfigs
