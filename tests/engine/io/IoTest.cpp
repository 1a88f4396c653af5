/*
 * Exercises resource lookup, the choice of data folder, whole-file writing, the secret store and
 * the application services against real files. The fixtures build on TempDataDir, so the engine's
 * global data folder already points at a new temporary folder when a test body runs. Other global
 * state, such as the resources folder, the secret backend, the hooks and the quit flag, is put
 * back by the fixture or the test that changed it, because it would otherwise reach later tests in
 * the same process.
 */
#include "TempDataDir.h"

#include "engine/io/Application.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Resources.h"
#include "engine/io/SecureStore.h"

#include <fstream>
#include <sys/stat.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

class ResourcesTest : public TempDataDir {
protected:
    void SetUp() override {
        // The base has to run first: until then dir is empty and the paths below would be relative
        // to the working directory.
        TempDataDir::SetUp();
        std::filesystem::create_directories(dir / "res/Data/Languages");
        // Each stream is a temporary, so its file is flushed and closed at the end of the
        // statement, before a lookup can read it.
        std::ofstream(dir / "res/Data/Languages/TR.json") << "{\"languageKey\":\"TR\"}";
        std::ofstream(dir / "res/Data/note.txt") << "plain";
        std::ofstream(dir / "res/Data/both.json") << "json";
        std::ofstream(dir / "res/Data/both.txt") << "txt";
        Engine::Paths::SetResourcesDir(dir / "res");
    }
    void TearDown() override {
        // Changed before the base class deletes the folder that the global setting names.
        Engine::Paths::SetResourcesDir({});
        TempDataDir::TearDown();
    }
};

TEST_F(ResourcesTest, FindsByNameWithoutExtension) {
    EXPECT_EQ(Engine::Resources::LoadText("Data/Languages/TR"), "{\"languageKey\":\"TR\"}");
    EXPECT_EQ(Engine::Resources::LoadText("Data/note"), "plain");
    // Two files share this name, and the .json one wins over the .txt one.
    EXPECT_EQ(Engine::Resources::LoadText("Data/both"), "json");
    EXPECT_FALSE(Engine::Resources::LoadText("Data/Languages/EN").has_value());
    // The name of a folder gives no text, even though the path exists.
    EXPECT_FALSE(Engine::Resources::LoadText("Data/Languages").has_value());
}

TEST(PathsTest, DefaultDataFolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(Engine::Paths::DefaultDataDir(), std::filesystem::path("/srv/data/quembry"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the path falls back to .local/share. Only parts of
    // it are compared, since the home folder differs between machines.
    EXPECT_EQ(Engine::Paths::DefaultDataDir().filename(), "quembry");
    EXPECT_NE(Engine::Paths::DefaultDataDir().string().find(".local/share"), std::string::npos);
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
}

class AtomicFileTest : public TempDataDir {};

TEST_F(AtomicFileTest, ShorterContentReplacesLongerWhole) {
    // The folder "sub" does not exist yet, so the first write also has to create it.
    const auto file = dir / "sub" / "f.bin";
    ASSERT_TRUE(Engine::WriteFileAtomically(file, std::string(1000, 'x')));
    // Writing 2 bytes over the old 1000 in place would leave a file of 1000 bytes that starts with
    // "ab".
    ASSERT_TRUE(Engine::WriteFileAtomically(file, "ab"));
    std::string text;
    ASSERT_TRUE(Engine::ReadWholeFile(file, text));
    EXPECT_EQ(text, "ab");
}

TEST_F(AtomicFileTest, FailureNamesTheFileAndLeavesNoTemporaryFile) {
    // A folder in the way makes the final rename fail, whoever runs the test.
    const auto target = dir / "busy";
    std::filesystem::create_directories(target / "inside");
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomically(target, "new", 0644, &error));
    EXPECT_NE(error.find("busy"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    int entries = 0;
    // Adds 1 for each entry other than the target, so a temporary file left beside it would show
    // in the count.
    for (const auto& e : std::filesystem::directory_iterator(dir)) entries += e.path().filename() != "busy";
    EXPECT_EQ(entries, 0);
}

class SecureStoreTest : public TempDataDir {};

TEST_F(SecureStoreTest, SecretIsKeptInAPrivateFileApartFromSettings) {
    ASSERT_TRUE(Engine::SecureStore::Set("loginPass", "s3cret"));
    EXPECT_EQ(Engine::SecureStore::Get("loginPass"), "s3cret");
    struct stat st {};
    ASSERT_EQ(::stat(Engine::SecureStore::DefaultFile().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: read and write for the owner
    // only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("loginPass"));
    std::string prefs;
    // The result is not checked, since the settings file need not exist here; what matters is that
    // the secret is not in it.
    Engine::ReadWholeFile(dir / "prefs.json", prefs);
    EXPECT_EQ(prefs.find("s3cret"), std::string::npos);

    ASSERT_TRUE(Engine::SecureStore::Delete("loginPass"));
    EXPECT_FALSE(Engine::SecureStore::Get("loginPass").has_value());
}

// Keeps its values in a map that it does not own, so the test can inspect them after the store has
// let go of the backend. The map has to outlive the backend.
struct MemoryBackend : Engine::SecretBackend {
    std::map<std::string, std::string>* values;
    explicit MemoryBackend(std::map<std::string, std::string>* v) : values(v) {}
    bool Set(const std::string& k, const std::string& s) override { (*values)[k] = s; return true; }
    std::optional<std::string> Get(const std::string& k) override {
        auto it = values->find(k);
        return it == values->end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Delete(const std::string& k) override { values->erase(k); return true; }
};

TEST_F(SecureStoreTest, AnotherBackendTakesOver) {
    std::map<std::string, std::string> values;
    Engine::SecureStore::SetBackend(std::make_unique<MemoryBackend>(&values));
    Engine::SecureStore::Set("loginPass", "x");
    // Replaces the backend while values still exists, as it holds a pointer to that local map.
    Engine::SecureStore::SetBackend(nullptr);
    EXPECT_EQ(values["loginPass"], "x");
    EXPECT_FALSE(std::filesystem::exists(Engine::SecureStore::DefaultFile()));
}

class ApplicationTest : public TempDataDir {
protected:
    void TearDown() override {
        // The hooks capture local variables of the tests by reference, so they must not stay set
        // once a test body has returned.
        Engine::Application::SetOpenURLHook({});
        Engine::Application::SetQuitHook({});
        Engine::Application::ResetQuit();
        TempDataDir::TearDown();
    }
};

TEST_F(ApplicationTest, DeviceIdIsMadeOnceAndKept) {
    const auto id = Engine::Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Engine::Application::DeviceUniqueIdentifier(), id);
    std::string stored;
    ASSERT_TRUE(Engine::ReadWholeFile(dir / "device_id", stored));
    EXPECT_EQ(stored, id + "\n");

    const auto other = dir / "other";
    // The id belongs to the data folder, not to the process: a cached id that ignored the switch
    // would equal the first one. The new folder lies inside dir and is removed with it.
    Engine::Paths::SetDataDir(other);
    const auto otherId = Engine::Application::DeviceUniqueIdentifier();
    EXPECT_NE(otherId, id);
    Engine::Paths::SetDataDir(dir);
    EXPECT_EQ(Engine::Application::DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, VersionIsTheProjectVersion) {
    EXPECT_EQ(Engine::Application::Version(), "0.1.0");
}

TEST_F(ApplicationTest, OpenURLHandsWebAddressesToTheHookAndRefusesOthers) {
    std::vector<std::string> opened;
    Engine::Application::SetOpenURLHook([&](const std::string& u) { opened.push_back(u); });
    struct Case { const char* url; bool ok; };
    const Case cases[] = {
        {"https://example.org/report?id=1&x=2", true},
        {"HTTP://example.org/", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nsecond", false},
        {"", false},
    };
    // Only http and https pass, in upper or lower case, and a line break spoils an otherwise good
    // address. The list compared below shows that refused texts never reach the hook and accepted
    // ones arrive unchanged.
    for (const auto& c : cases) EXPECT_EQ(Engine::Application::OpenURL(c.url), c.ok) << c.url;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/report?id=1&x=2", "HTTP://example.org/"}));
}

TEST_F(ApplicationTest, QuitSetsTheFlagAndCallsTheHook) {
    int calls = 0;
    Engine::Application::SetQuitHook([&] { ++calls; });
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Engine::Application::Quit();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_EQ(calls, 1);
}

}  // namespace
