#pragma once

#include "config/AppConfig.h"
#include "framework/core/Singleton.h"

#include <optional>
#include <string>
#include <string_view>

namespace quembry::AppConfigs {

// Makes the configuration of this build's institution available. Construction is cheap; Load reads the
// configuration resource. A missing or malformed configuration is logged with the file and the problem, and the
// configuration stays empty: no current company, so no domain, business id or theme.
class ConfigManager : public Pleko::Core::Singleton<ConfigManager> {
public:
    static constexpr const char* kResourceName = "Data/appconfig";
    // The --domain option, applied whenever the configuration is loaded.
    static inline std::string commandLineDomain;

    // The manager reads its configuration as soon as it exists.
    void Awake() override;

    bool Load(std::string_view resourceName = kResourceName);
    // `source` names where the text came from, for the log.
    bool LoadFromText(std::string_view text, std::string_view source);

    AppConfig& Config() { return _appConfig; }
    const AppConfig& Config() const { return _appConfig; }

    // The current company's companyServiceId; empty without a current company.
    std::string BusinessId() const;
    std::string CurrentDomain() const { return _appConfig.CurrentDomain(); }
    // The --domain option: replaces the current company's service domain.
    void SetDomainOverride(std::string domain) { _appConfig.domainOverride = std::move(domain); }
    const AppSettings& Settings() const { return _appConfig.settings; }

    // Looked up on first use and then kept, even when the company changes; a failed lookup is tried again.
    std::optional<ThemeConfig> CurrentTheme();
    void SetCurrentTheme(std::optional<ThemeConfig> theme) { _currentTheme = std::move(theme); }
    std::optional<AppTheme> CurrentAppTheme();
    void SetCurrentAppTheme(std::optional<AppTheme> theme) { _currentAppTheme = std::move(theme); }

    // A colour of the current theme; None, an unknown role or no theme give white.
    Color GetColor(ThemeColor role);
    Color GetColor(AppThemeColor role);

private:
    AppConfig _appConfig;
    std::optional<ThemeConfig> _currentTheme;
    std::optional<AppTheme> _currentAppTheme;
};

}  // namespace quembry::AppConfigs
