/*
 * Reads the configuration resource into an AppConfig and answers for the current company, its
 * themes and their colours. Awake starts Load, which finds the text and passes it to LoadFromText
 * for parsing and checking. The theme getters fill their caches from the loaded configuration, and
 * LoadFromText empties those caches.
 */
#include "config/ConfigManager.h"

#include "engine/io/Resources.h"
#include "framework/utils/AppLogger.h"

#include <nlohmann/json.hpp>

namespace quembry::AppConfigs {

using Pleko::Utils::AppLogger;

void ConfigManager::Awake() {
    Load();
    // Has to come after Load, which replaces the whole AppConfig and with it domainOverride. It
    // runs even when Load returned false.
    if (!commandLineDomain.empty()) SetDomainOverride(commandLineDomain);
}

bool ConfigManager::Load(std::string_view resourceName) {
    const auto file = Engine::Resources::Find(resourceName);
    const auto text = Engine::Resources::LoadText(resourceName);
    if (!file || !text) {
        _appConfig = AppConfig{};
        AppLogger::Error("ConfigManager", "configuration not found:", std::string(resourceName) + ".json");
        return false;
    }
    return LoadFromText(*text, file->string());
}

bool ConfigManager::LoadFromText(std::string_view text, std::string_view source) {
    // Cleared before parsing, so a malformed text leaves an empty configuration and not the
    // previous one.
    _appConfig = AppConfig{};
    _currentTheme.reset();
    _currentAppTheme.reset();
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        AppLogger::Error("ConfigManager", "malformed configuration", source, e.what());
        return false;
    }
    // Texts such as [] or 3 are valid JSON and parse without an exception, so the type needs its
    // own check.
    if (!j.is_object()) {
        AppLogger::Error("ConfigManager", "malformed configuration", source, "the top level is not a JSON object");
        return false;
    }
    _appConfig = AppConfig::FromJson(j);
    // This check and the next one only log: the configuration is kept and the result is still
    // true.
    if (!_appConfig.CurrentCompany()) {
        AppLogger::Error("ConfigManager", "no company record for currentCompanyId",
                         static_cast<int>(_appConfig.currentCompanyId), "in", source);
    }
    if (_appConfig.settings.fmtListPassword.size() != 8) {
        AppLogger::Warning("ConfigManager", "settings.fmtListPassword is not 8 characters long in", source);
    }
    return true;
}

std::string ConfigManager::BusinessId() const {
    const Company* company = _appConfig.CurrentCompany();
    return company ? company->companyServiceId : std::string();
}

std::optional<ThemeConfig> ConfigManager::CurrentTheme() {
    if (!_currentTheme) _currentTheme = _appConfig.CurrentTheme();
    return _currentTheme;
}

std::optional<AppTheme> ConfigManager::CurrentAppTheme() {
    if (!_currentAppTheme) _currentAppTheme = _appConfig.CurrentAppTheme();
    return _currentAppTheme;
}

Color ConfigManager::GetColor(ThemeColor role) {
    const auto theme = CurrentTheme();
    return theme ? theme->Get(role) : Color::White();
}

Color ConfigManager::GetColor(AppThemeColor role) {
    const auto theme = CurrentAppTheme();
    return theme ? theme->Get(role) : Color::White();
}

}  // namespace quembry::AppConfigs
