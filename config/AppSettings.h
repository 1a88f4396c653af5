#pragma once

#include <string>

namespace quembry::AppConfigs {

// Password of the enciphered template list file (FMT/fmtList.bin): 8 characters. Files already on devices are
// enciphered with this value, so changing it makes them unreadable (they are then fetched again).
inline constexpr const char* kDefaultFmtListPassword = "BeLtRoNa";

// Settings of the application read from the "settings" object of the configuration; a missing value keeps its
// default.
struct AppSettings {
    std::string fmtListPassword = kDefaultFmtListPassword;
    // Base address of the shared template service, in front of "TestlerMobil/" and "SinavlarMobil/"; ends with "/".
    // The default is the demo service's usual address.
    std::string templateServiceUrl = "http://127.0.0.1:8080/";
    // The connectivity probe; empty means "kutuphanenetkontrol.html" on the template service.
    std::string checkConnectionUrl;
};

}  // namespace quembry::AppConfigs
