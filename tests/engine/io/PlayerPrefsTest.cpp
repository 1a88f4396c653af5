/*
 * Checks that settings reach their file, come back with their types and stay with their data
 * folder. PlayerPrefs is global state, so the tests use Reload to drop what is in memory and read
 * the file again, which stands for a restart. The fixture gives each test an empty folder, so
 * files can be counted and compared exactly.
 */
#include "TempDataDir.h"

#include "engine/io/AtomicFile.h"
#include "engine/io/PlayerPrefs.h"

#include <fstream>
#include <sys/stat.h>

using Engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public TempDataDir {};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::SetString("USER_DATA_KEY", "{\"userId\":7}");
    PlayerPrefs::SetInt("count", -3);
    PlayerPrefs::SetFloat("volume", 0.25f);
    // Nothing calls Save here, so the setters alone must have made the values available to the
    // reload.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("USER_DATA_KEY"), "{\"userId\":7}");
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_TRUE(PlayerPrefs::HasKey("count"));
}

TEST_F(PlayerPrefsTest, MissingOrOtherTypeGivesTheDefault) {
    PlayerPrefs::SetString("name", "Ada");
    // The key exists but holds a string, so the given default comes back instead of a converted
    // number.
    EXPECT_EQ(PlayerPrefs::GetInt("name", 5), 5);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "none"), "none");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("absent", 1.5f), 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreStored) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FileIsPrivateAndNoTemporaryFileRemains) {
    PlayerPrefs::SetString("k", "v");
    ASSERT_TRUE(PlayerPrefs::Save());
    struct stat st {};
    ASSERT_EQ(::stat(PlayerPrefs::FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    // Only the settings file itself may be there; a leftover from writing it would make the count
    // 2.
    EXPECT_EQ(files, 1);
}

TEST_F(PlayerPrefsTest, CorruptFileCountsAsEmptyAndIsKeptAside) {
    { std::ofstream(dir / "prefs.json") << "{\"k\": tru"; }
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_NE(PlayerPrefs::LastLoadProblem().find("prefs.json is not valid JSON"), std::string::npos);
    std::string kept;
    ASSERT_TRUE(Engine::ReadWholeFile(dir / "prefs.json.corrupt", kept));
    EXPECT_EQ(kept, "{\"k\": tru");

    // A second corrupt file does not replace the first one kept aside.
    PlayerPrefs::Reload();
    { std::ofstream(dir / "prefs.json") << "[1,2]"; }
    // "[1,2]" is valid JSON but not an object, so it is set aside as well, under the next free
    // name.
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    ASSERT_TRUE(Engine::ReadWholeFile(dir / "prefs.json.corrupt", kept));
    EXPECT_EQ(kept, "{\"k\": tru");
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt.1"));

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // A load that succeeds clears the problem reported by the earlier one.
    EXPECT_TRUE(PlayerPrefs::LastLoadProblem().empty());
}

TEST_F(PlayerPrefsTest, AnotherDataFolderHasItsOwnSettings) {
    PlayerPrefs::SetInt("a", 1);
    const auto other = dir / "other";
    Engine::Paths::SetDataDir(other);
    // Changing the folder is enough to switch settings, without a Reload.
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 2);
    Engine::Paths::SetDataDir(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
