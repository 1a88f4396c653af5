#pragma once

#include "config/AppSettings.h"
#include "config/Company.h"
#include "config/Themes.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quembry::AppConfigs {

// The configuration shipped with the build (resources/Data/appconfig.json): every known institution and the one
// this build is for. storePassword and the companies' aliasName/aliasPass stay empty in the source tree; a
// signing build fills them from its secret store.
struct AppConfig {
    std::string storePassword;
    CompanyId currentCompanyId = CompanyId::None;
    std::string versionNumber;
    std::string featureNumber;
    std::string buildNumber;
    std::vector<ThemeConfig> themes;
    std::vector<AppTheme> appThemes;
    std::vector<Company> companies;
    AppSettings settings;
    // The service domain given on the command line; when set it replaces the current company's releaseDomain.
    std::string domainOverride;

    // The first company whose companyId is currentCompanyId, looked up on every call; null when there is none.
    const Company* CurrentCompany() const;
    std::optional<ThemeConfig> CurrentTheme() const;
    std::optional<AppTheme> CurrentAppTheme() const;
    // The service base address, ending with "/"; empty without a current company or override.
    std::string CurrentDomain() const;

    // Reads the configuration; a missing field or one of the wrong type keeps its default.
    static AppConfig FromJson(const nlohmann::json& j);

private:
    mutable std::optional<Company> _currentCompany;
};

}  // namespace quembry::AppConfigs
