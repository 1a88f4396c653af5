/*
 * Checks how the configuration manager turns JSON into the current company with its id, domain and
 * colours, and how it reports input it cannot use. Several tests load the text of TwoCompanies and
 * then vary the company, the domain or a section of it. The fixture's log shows what was reported,
 * and its Write puts a file where Load looks for it. The last two tests need no fixture: one loads
 * the shipped resources, the other handles the feature switches alone.
 */
#include "TempResources.h"

#include "config/ConfigManager.h"
#include "config/GlobalSettings.h"

#include <nlohmann/json.hpp>

using namespace quembry::AppConfigs;

namespace {

// Three records under two ids: id 2 occurs twice, so a test can tell the first match from a later
// one. A uses theme 1 (red) and B theme 0 (green); the themes set only primaryColor1, which leaves
// the other colours to their defaults. B also has text where androidVersionCode needs a number.
nlohmann::json TwoCompanies() {
    return nlohmann::json::parse(R"({
      "storePassword": "",
      "currentCompanyId": 2,
      "versionNumber": "1", "featureNumber": "2", "buildNumber": "3",
      "themes": [ {"themeName": 1, "primaryColor1": {"r": 1, "g": 0, "b": 0, "a": 1}},
                  {"themeName": 0, "primaryColor1": {"r": 0, "g": 1, "b": 0, "a": 1}} ],
      "appThemes": [ {"themeName": 1, "btnColor2": {"r": 0, "g": 0, "b": 1, "a": 0.5}} ],
      "companies": [
        {"name": "A", "companyId": 2, "companyServiceId": "200", "themeName": 1, "releaseDomain": "http://a.test/"},
        {"name": "A bis", "companyId": 2, "companyServiceId": "201", "releaseDomain": "http://a2.test/"},
        {"name": "B", "companyId": 3, "companyServiceId": "300", "themeName": 0, "releaseDomain": "http://b.test/",
         "androidVersionCode": "not a number"}
      ]
    })");
}

class ConfigManagerTest : public TempResources {};

TEST_F(ConfigManagerTest, FirstMatchingCompanyAndItsValues) {
    ConfigManager config;
    ASSERT_TRUE(config.LoadFromText(TwoCompanies().dump(), "test"));
    ASSERT_NE(config.Config().CurrentCompany(), nullptr);
    EXPECT_EQ(config.Config().CurrentCompany()->name, "A");
    EXPECT_EQ(config.BusinessId(), "200");
    EXPECT_EQ(config.CurrentDomain(), "http://a.test/");
    EXPECT_EQ(config.GetColor(ThemeColor::PrimaryColor1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(config.GetColor(ThemeColor::PrimaryColor2), Color::White());  // field default
    EXPECT_EQ(config.GetColor(ThemeColor::Color3), Color::Black());
    // 0.5 is exact in binary, so comparing the colours for equality works here.
    EXPECT_EQ(config.GetColor(AppThemeColor::BtnColor2), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(config.GetColor(ThemeColor::None), Color::White());
    // A number outside the enum gets the same white as None instead of an error.
    EXPECT_EQ(config.GetColor(static_cast<ThemeColor>(42)), Color::White());
    EXPECT_TRUE(log.empty());
}

TEST_F(ConfigManagerTest, ChangingTheCompanyChangesDomainAndIdButNotCachedThemes) {
    ConfigManager config;
    ASSERT_TRUE(config.LoadFromText(TwoCompanies().dump(), "test"));
    // This first call matters: it makes the manager keep theme 1. After the switch to company 3,
    // whose own colour is green, the red is still returned, while id and domain follow the new
    // company.
    EXPECT_EQ(config.GetColor(ThemeColor::PrimaryColor1), (Color{1, 0, 0, 1}));
    config.Config().currentCompanyId = CompanyId::Institution3;
    EXPECT_EQ(config.BusinessId(), "300");
    EXPECT_EQ(config.CurrentDomain(), "http://b.test/");
    EXPECT_EQ(config.GetColor(ThemeColor::PrimaryColor1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(config.Config().CurrentCompany()->androidVersionCode, 0);  // wrong type keeps the default
}

TEST_F(ConfigManagerTest, UnknownCompanyLeavesEverythingUnavailable) {
    auto j = TwoCompanies();
    j["currentCompanyId"] = 9;
    ConfigManager config;
    // Loading still succeeds when no company matches; the miss is logged once, under the name
    // given as the second argument. Callers must therefore check CurrentCompany for null even
    // after a successful load.
    EXPECT_TRUE(config.LoadFromText(j.dump(), "appconfig.json"));
    EXPECT_EQ(config.Config().CurrentCompany(), nullptr);
    EXPECT_EQ(config.BusinessId(), "");
    EXPECT_EQ(config.CurrentDomain(), "");
    EXPECT_FALSE(config.CurrentTheme().has_value());
    EXPECT_EQ(config.GetColor(AppThemeColor::MenuBackground), Color::White());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no company record for currentCompanyId 9 in appconfig.json"), std::string::npos);
}

TEST_F(ConfigManagerTest, DomainOverrideWinsAndEndsWithASlash) {
    ConfigManager config;
    ASSERT_TRUE(config.LoadFromText(TwoCompanies().dump(), "test"));
    // Given without the final slash and returned with it. The override touches only the domain;
    // the business id still comes from the company record.
    config.SetDomainOverride("http://127.0.0.1:5555");
    EXPECT_EQ(config.CurrentDomain(), "http://127.0.0.1:5555/");
    EXPECT_EQ(config.BusinessId(), "200");
}

TEST_F(ConfigManagerTest, MissingOrMalformedFileIsLoggedWithItsName) {
    ConfigManager config;
    EXPECT_FALSE(config.Load());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("configuration not found: Data/appconfig.json"), std::string::npos);

    struct Case { const char* text; const char* problem; };
    // An array is valid JSON and is refused for its type, while an empty file counts as a parse
    // error and not as a missing file.
    const Case cases[] = {{"{\"companies\": [", "parse error"}, {"[1, 2]", "not a JSON object"}, {"", "parse error"}};
    for (const auto& c : cases) {
        // Drops the entry of the load before, so that the count below covers this load alone.
        log.clear();
        Write("Data/appconfig.json", c.text);
        EXPECT_FALSE(config.Load()) << c.text;
        EXPECT_EQ(config.Config().CurrentCompany(), nullptr);
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_NE(log[0].find("malformed configuration"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("appconfig.json"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(c.problem), std::string::npos) << log[0];
    }
}

TEST_F(ConfigManagerTest, ListPasswordIsASettingWithItsDefault) {
    ConfigManager config;
    ASSERT_TRUE(config.LoadFromText(TwoCompanies().dump(), "test"));
    EXPECT_EQ(config.Settings().fmtListPassword, kDefaultFmtListPassword);
    auto j = TwoCompanies();
    j["settings"] = {{"fmtListPassword", "AbCdEfGh"}};
    // Loading again into the same manager replaces the default seen above.
    ASSERT_TRUE(config.LoadFromText(j.dump(), "test"));
    EXPECT_EQ(config.Settings().fmtListPassword, "AbCdEfGh");
}

TEST(ShippedConfigTest, DemoInstitutionWithoutSigningSecrets) {
    Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);
    ConfigManager config;
    const bool loaded = config.Load();
    // Reset before the first ASSERT, which would leave the function early and let the shipped
    // directory reach later tests. That is why the result is kept in loaded.
    Engine::Paths::SetResourcesDir({});
    ASSERT_TRUE(loaded);
    const Company* company = config.Config().CurrentCompany();
    ASSERT_NE(company, nullptr);
    EXPECT_FALSE(config.BusinessId().empty());
    EXPECT_EQ(config.CurrentDomain().back(), '/');
    EXPECT_TRUE(config.CurrentTheme().has_value());
    EXPECT_TRUE(config.CurrentAppTheme().has_value());
    EXPECT_EQ(config.Settings().fmtListPassword, "BeLtRoNa");
    EXPECT_TRUE(config.Config().storePassword.empty());
    for (const auto& c : config.Config().companies) {
        EXPECT_TRUE(c.aliasName.empty()) << c.name;
        EXPECT_TRUE(c.aliasPass.empty()) << c.name;
    }
}

TEST(GlobalSettingsTest, ReadsLenientlyAndWritesInOrder) {
    // OdevSekmeGoster has text where a boolean belongs and reads as false, just like OlcmeDeneme,
    // which is absent.
    const auto j = nlohmann::json::parse(
        R"({"OgrenciHazirTest": true, "BenzerSoruSayisi": 4, "useTarselOptics": true, "OdevSekmeGoster": "yes"})");
    const auto s = GlobalSettings::FromJson(j);
    EXPECT_TRUE(s.OgrenciHazirTest);
    EXPECT_EQ(s.BenzerSoruSayisi, 4);
    EXPECT_TRUE(s.useTarselOptics);
    EXPECT_FALSE(s.OdevSekmeGoster);
    EXPECT_FALSE(s.OlcmeDeneme);

    // ordered_json keeps the order of insertion, where plain json sorts its keys, so positions can
    // be checked. The status already present shows that AppendTo adds behind existing members.
    nlohmann::ordered_json out = {{"status", true}};
    s.AppendTo(out);
    std::vector<std::string> keys;
    for (const auto& [k, v] : out.items()) keys.push_back(k);
    // One status and sixteen switches make 17, so the tenth switch sits at index 10 and the last
    // at 16.
    ASSERT_EQ(keys.size(), 17u);
    EXPECT_EQ(keys[0], "status");
    EXPECT_EQ(keys[1], "OlcmeDeneme");
    EXPECT_EQ(keys[10], "BenzerSoruSayisi");
    EXPECT_EQ(keys[16], "useTarselOptics");
    // Reading the output back must give equal settings, with the extra status member ignored.
    EXPECT_EQ(GlobalSettings::FromJson(nlohmann::json::parse(out.dump())), s);
}

}  // namespace
