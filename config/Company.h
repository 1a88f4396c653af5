#pragma once

#include "config/CompanyId.h"
#include "config/Themes.h"

#include <string>

namespace quembry::AppConfigs {

// Device family of the iOS build (spelt iosTargetDevice in the configuration).
enum class IosTargetDevice : int { iPhoneOnly = 0, iPadOnly = 1, iPhoneAndiPad = 2 };

// One institution.
struct Company {
    std::string name;
    CompanyId companyId = CompanyId::None;
    std::string companyServiceId;
    std::string androidProductName;
    std::string iosProductName;
    // Signing values: empty in the shipped configuration; a signing build fills them from its environment.
    std::string aliasName;
    std::string aliasPass;
    std::string logoFolder;
    std::string androidPackageName;
    std::string iosPackageName;
    IosTargetDevice iosTargetDevice = IosTargetDevice::iPhoneOnly;
    bool runWithOldOptics = false;
    ThemeName themeName = ThemeName::Theme1;
    std::string releaseDomain;
    std::string debugDomain;
    std::string videoWebPageLink;
    int androidVersionCode = 0;
};

}  // namespace quembry::AppConfigs
