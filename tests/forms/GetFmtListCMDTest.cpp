/*
 * Runs the start-up command that brings the local template folder up to date, against a fake
 * service that answers over several frames. The command copies the built-in templates, asks for
 * the template list, stores it and downloads what is missing or has a new stamp. The tests read
 * the outcome from the folder, the URLs requested and the log.
 */
#include "forms/store/GetFmtListCMD.h"

#include "framework/utils/FileProcess.h"
#include "tests/forms/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quembry::OpticReads;
using Commands::GetFmtListCMD;
using Pleko::Utils::LogLevel;
namespace fs = std::filesystem;

const std::string kOld = "http://t/FMT/101.fmt";
const std::string kNew = "http://t/FMT/555.fmt";

class GetFmtListCMDTest : public StoreFixture {
protected:
    GetFmtListCMDTest() {
        Write(root / "res/FMT/101.txt", kTemplate);
        service.list = std::make_shared<AppServices::FMTListServiceDto>(
            List({Entry("101", kOld, "01.01.2026"), Entry("555", kNew, "01.01.2026")}));
        // The service's text for 101 differs from the built-in one, so the file's content tells
        // whether it was downloaded or copied.
        service.files[kOld] = {"replaced", ""};
        service.files[kNew] = {kTemplate, ""};
        manager = FmtFileManager::Instance();
        manager->network = service.Network();
    }

    // One start: the command runs, and the frames go by while the fake service answers.
    void Start() {
        // The command is a temporary that is gone after this statement, so the work of the later
        // frames cannot rely on it.
        GetFmtListCMD().Execute({});
        // Ten rounds leave room for the list and each download, with one held answer released
        // before each frame.
        for (int i = 0; i < 10; ++i) {
            service.ReleaseOne();
            runtime->Tick(0.016);
        }
    }

    FakeTemplateService service;
    FmtFileManager* manager = nullptr;
};

TEST_F(GetFmtListCMDTest, FirstStartCopiesTheBuiltInsStoresTheListAndFetchesOnlyWhatIsMissing) {
    Start();
    EXPECT_EQ(service.requested, std::vector<std::string>{kNew});
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"101.txt", "555.txt", "fmtList.bin"}));
    // Still the built-in text: the copy was in place before the list was compared, so 101 did not
    // count as missing.
    EXPECT_EQ(Read(Folder() / "101.txt"), kTemplate);
    const auto stored = FmtFileManager::ReadFMTList();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Optikler.size(), 2u);
    EXPECT_EQ(stored->Optikler[1].DosyaYolu, kNew);
    EXPECT_TRUE(manager->LoadFmt("555"));
}

TEST_F(GetFmtListCMDTest, ASecondStartWithAnUnchangedListDownloadsNothing) {
    Start();
    service.requested.clear();
    Start();
    EXPECT_TRUE(service.requested.empty());
    // The list is asked for on each start, since only it can show a change. List requests are
    // counted apart from the file URLs in requested.
    EXPECT_EQ(service.listRequests, 2);
}

TEST_F(GetFmtListCMDTest, AChangedStampFetchesTheTemplateAgainOnTheNextStart) {
    Start();
    // The fake service hands out this shared list, so the change in place is what the next start
    // receives. It differs from the stamp stored by the first start.
    service.list->Optikler[0].GuncellemeTarihi = "02.01.2026";
    service.requested.clear();
    Start();
    EXPECT_EQ(service.requested, std::vector<std::string>{kOld});
    EXPECT_EQ(Read(Folder() / "101.txt"), "replaced");
}

TEST_F(GetFmtListCMDTest, TheListAnswerMayArriveFramesLater) {
    service.deferred = true;
    GetFmtListCMD().Execute({});
    // No answer is released during these frames, so the request is out but no list may be on disk
    // yet.
    for (int i = 0; i < 3; ++i) runtime->Tick(0.016);
    EXPECT_EQ(service.listRequests, 1);
    EXPECT_FALSE(fs::exists(FmtFileManager::FMTListPath()));
    for (int i = 0; i < 10; ++i) {
        service.ReleaseOne();
        runtime->Tick(0.016);
    }
    EXPECT_TRUE(fs::exists(Folder() / "555.txt"));
}

TEST_F(GetFmtListCMDTest, AFailedOrEmptyListChangesNothing) {
    const struct {
        const char* name;
        bool status;
        bool empty;
    } cases[] = {{"status false", false, false}, {"no templates", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.list->status = c.status;
        // The shared list stays empty from here on, so this case has to come last.
        if (c.empty) service.list->Optikler.clear();
        Start();
        EXPECT_TRUE(service.requested.empty());
        // With fmtList.bin absent as well, the unusable answer was not stored.
        EXPECT_EQ(Names(Folder()), std::vector<std::string>{"101.txt"});
    }
}

TEST_F(GetFmtListCMDTest, ACorruptListFileIsTreatedAsMissingAndRewritten) {
    Write(Folder() / "101.txt", kTemplate);
    Write(FmtFileManager::FMTListPath(), "not a cipher text at all");
    Start();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "treated as missing"));
    // Without a readable list there is no stamp to compare, so the file already in the folder
    // counts as present and only 555 is fetched.
    EXPECT_EQ(service.requested, std::vector<std::string>{kNew});
    const auto stored = FmtFileManager::ReadFMTList();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Optikler.size(), 2u);
}

TEST_F(GetFmtListCMDTest, AListWrittenUnderAnotherPasswordIsRewrittenUnderTheCurrentOne) {
    quembry::AppConfigs::AppSettings old;
    old.fmtListPassword = "Old12345";
    FmtFileManager::UseSettings(old);
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(List({Entry("101", kOld, "01.01.2026")})));
    // Goes back to the default settings before the start, so the command meets a list it cannot
    // decode. The literal in the last check has to match the default password.
    FmtFileManager::UseSettings({});
    Start();
    EXPECT_TRUE(Pleko::Utils::FileProcess::DecodeFileFromBinary(FmtFileManager::FMTListPath(), "BeLtRoNa").Ok());
}

TEST_F(GetFmtListCMDTest, WithoutAServiceOnlyTheBuiltInsAreCopied) {
    // An empty network stands for no connection. The copying does not need one, so it still
    // happens.
    manager->network = {};
    Start();
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"101.txt"});
    EXPECT_TRUE(log.Has(LogLevel::Warning, "no template service connected"));
}

}  // namespace
