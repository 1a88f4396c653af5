/*
 * Checks how a user record is saved, read back and accepted as a session. Store splits the record:
 * the general fields go as JSON into the preferences, the password into the secure store. Read
 * joins the two again, and IsValidateUserData puts the result into game->ClientDetail if the
 * record is usable. Tests look at both stores directly, so a value left in the wrong place is
 * noticed even when reading back works.
 */
#include "home/login/UserDataStore.h"

#include <nlohmann/json.hpp>

#include "home/login/UserSession.h"
#include "tests/home/HomeFixture.h"

namespace {

using quembry::AppMenu::Login::docDomain;
using quembry::AppMenu::Login::IsValidateUserData;
using quembry::AppMenu::Login::UserDataStore;
using quembry::AppMenu::Login::Models::UserDataModel;

class UserDataStoreTest : public HomeFixture {
protected:
    void SetUp() override { StartScene(); }

    // Gives the password and token distinctive texts, so that a search for a piece of either in
    // the raw file is conclusive.
    static UserDataModel Record(bool rememberMe) {
        UserDataModel e;
        e.status = true;
        e.userId = 1001;
        e.name = "Ayşe";
        e.loginName = "demo.ogrenci";
        e.loginPass = "gizli-Şifre1";
        e.TOKEN = "erisim-anahtari";
        e.rememberMe = rememberMe;
        e.programAyar.OlcmeDeneme = true;
        e.zoomToken.Tur = 3;
        return e;
    }
    // Returns the file's raw text and not a parsed value, so a leftover anywhere in it is found.
    std::string Prefs() { return ReadFile(Engine::PlayerPrefs::FilePath()); }
};

TEST_F(UserDataStoreTest, TheStoredFormKeepsEveryFieldInOrderAndThePasswordOnlyInTheSecureStore) {
    ASSERT_TRUE(UserDataStore::Store(Record(true)));
    const std::string text = Engine::PlayerPrefs::GetString(UserDataModel::USER_DATA_KEY);
    // The ordered variant keeps keys as written; the plain json type would sort them and hide a
    // changed order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto& [key, value] : j.items()) keys.push_back(key);
    // Guards the range below, which would run past the end with fewer than eight keys.
    ASSERT_GE(keys.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8),
              (std::vector<std::string>{"statusMessage", "status", "Exeption", "serverTime", "statusId", "errorType",
                                        "userId", "name"}));
    EXPECT_EQ(keys.back(), "domain");
    // The key stays in the record with an empty value, so the stored layout is the same with or
    // without a password.
    EXPECT_EQ(j["loginPass"], "");
    EXPECT_EQ(j["programAyar"]["OlcmeDeneme"], true);
    EXPECT_EQ(j["zoomToken"]["Tur"], 3);
    EXPECT_EQ(j["TOKEN"], "");
    EXPECT_EQ(Prefs().find("gizli"), std::string::npos);
    EXPECT_EQ(Prefs().find("erisim"), std::string::npos);
    EXPECT_EQ(Engine::SecureStore::Get(UserDataStore::kPasswordKey), "gizli-Şifre1");

    auto read = UserDataStore::Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->loginPass, "gizli-Şifre1");
    EXPECT_EQ(read->name, "Ayşe");
    EXPECT_TRUE(read->programAyar.OlcmeDeneme);
}

TEST_F(UserDataStoreTest, APasswordTheStudentDidNotAskToKeepIsDropped) {
    ASSERT_TRUE(UserDataStore::Store(Record(true)));
    // The second record must also delete what the first one put into the secure store; merely not
    // writing a password would leave the old one there.
    ASSERT_TRUE(UserDataStore::Store(Record(false)));
    EXPECT_EQ(Engine::SecureStore::Get(UserDataStore::kPasswordKey), std::nullopt);
    auto read = UserDataStore::Read();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->loginPass, "");
    EXPECT_FALSE(read->rememberMe);
}

TEST_F(UserDataStoreTest, AnOlderRecordWithItsPasswordInTheSettingsIsMovedToTheSecureForm) {
    UserDataModel old = Record(true);
    // Writes the record directly, bypassing Store, to get the layout with the password inside the
    // preferences.
    Engine::PlayerPrefs::SetString(UserDataModel::USER_DATA_KEY, Engine::Json::WriteRecord(old));
    // Proves the starting state. Without it, the later check that the text is gone could pass for
    // nothing.
    ASSERT_NE(Prefs().find("gizli"), std::string::npos);
    ASSERT_TRUE(IsValidateUserData(*game));
    ASSERT_NE(game->ClientDetail, nullptr);
    EXPECT_EQ(game->ClientDetail->loginPass, "gizli-Şifre1");
    EXPECT_EQ(Prefs().find("gizli"), std::string::npos);
    EXPECT_EQ(Engine::SecureStore::Get(UserDataStore::kPasswordKey), "gizli-Şifre1");
}

TEST_F(UserDataStoreTest, AMissingOrCorruptRecordCountsAsNone) {
    // The existing session serves as a marker: a refused record must leave the pointer untouched.
    auto kept = std::make_shared<UserDataModel>();
    game->ClientDetail = kept;
    EXPECT_FALSE(IsValidateUserData(*game));
    // Covers broken text, a cut-off object, and valid JSON whose top level is not an object.
    for (const char* text : {"not json", "{\"userId\": 5", "[1, 2]", "\"text\"", "null", "42"}) {
        Engine::PlayerPrefs::SetString(UserDataModel::USER_DATA_KEY, text);
        EXPECT_FALSE(IsValidateUserData(*game)) << text;
        EXPECT_EQ(game->ClientDetail, kept) << text;
    }
    // One field of the wrong type does not spoil the record: name falls back to empty while userId
    // is still read as 7.
    Engine::PlayerPrefs::SetString(UserDataModel::USER_DATA_KEY, R"({"userId": 7, "name": 3})");
    ASSERT_TRUE(IsValidateUserData(*game));
    EXPECT_EQ(game->ClientDetail->userId, 7);
    EXPECT_EQ(game->ClientDetail->name, "");
}

TEST_F(UserDataStoreTest, AnUnreadableSettingsFileCountsAsNoSession) {
    ASSERT_TRUE(UserDataStore::Store(Record(true)));
    {
        // Replaces the good file with one cut off in the middle of a string.
        std::ofstream out(Engine::PlayerPrefs::FilePath(), std::ios::trunc);
        out << "{\"USER_DATA_KEY\": \"{\\\"userId\\\"";
    }
    // The preferences are held in memory, so the damaged file has no effect until it is loaded
    // again.
    Engine::PlayerPrefs::Reload();
    EXPECT_FALSE(IsValidateUserData(*game));
    EXPECT_EQ(game->ClientDetail, nullptr);
}

// A host in the record gains the https scheme and a closing slash. An empty one falls back to the
// configured domain.
TEST_F(UserDataStoreTest, DocDomainUsesTheRecordsHostOrTheConfiguredDomain) {
    UserDataModel e;
    e.domain = "dosya.kurum.example";
    EXPECT_EQ(docDomain(e), "https://dosya.kurum.example/");
    e.domain.clear();
    EXPECT_EQ(docDomain(e), quembry::AppConfigs::ConfigManager::Instance()->CurrentDomain());
    EXPECT_EQ(docDomain(e), serviceUrl);
}

}  // namespace
