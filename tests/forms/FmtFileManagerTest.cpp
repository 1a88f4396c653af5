/*
 * Tests the store of form templates on disk: the encrypted list file, the first copy of the
 * built-in templates, the comparison with the service's list, the downloads and the loading of a
 * template by its code. The usual path is that CompareFMTList returns the addresses to fetch and
 * stores the new list, DownloadFmtFiles fetches them, StoreFmtFile writes them into the folder and
 * LoadFmt parses one. StoreFixture supplies the folder, the log and the helpers shared by the
 * tests. Many cases check that a name cannot lead out of the folder and that a failure leaves
 * earlier files as they were.
 */
#include "forms/store/FmtFileManager.h"

#include "engine/async/Coroutines.h"
#include "framework/utils/FileProcess.h"
#include "tests/forms/StoreFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace quembry::OpticReads;
using AppServices::FMTListServiceDto;
using AppServices::FMTServiceDto;
using Pleko::Utils::FileProcess;
using Pleko::Utils::LogLevel;
namespace fs = std::filesystem;

using FmtListFileTest = StoreFixture;

TEST_F(FmtListFileTest, RoundTripKeepsTheRecordAndTurnsNonAsciiIntoQuestionMarks) {
    auto list = List({Entry("101", "http://t/FMT/101.fmt", "01.02.2026 10:00"), Entry("202", "", "")});
    list.UstKurumAdi = "Ankara Şube";
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(list));

    const auto back = FmtFileManager::ReadFMTList();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UstKurumKodu, "001");
    // The replacement goes by character: Ş takes two bytes in UTF-8 but becomes a single question
    // mark.
    EXPECT_EQ(back->UstKurumAdi, "Ankara ?ube");
    ASSERT_EQ(back->Optikler.size(), 2u);
    EXPECT_EQ(back->Optikler[0].Kodu, "101");
    EXPECT_EQ(back->Optikler[0].DosyaYolu, "http://t/FMT/101.fmt");
    EXPECT_EQ(back->Optikler[0].GuncellemeTarihi, "01.02.2026 10:00");
    EXPECT_TRUE(back->Optikler[0].isFMT);
    // The file is the cipher text, never the JSON in the clear.
    EXPECT_EQ(Read(FmtFileManager::FMTListPath()).find("DosyaYolu"), std::string::npos);
}

TEST_F(FmtListFileTest, AShorterListReplacesALongerOneWholeAndLeavesNoTemporaryFile) {
    std::vector<FMTServiceDto> many;
    for (int i = 0; i < 40; ++i) many.push_back(Entry(std::to_string(100 + i), "http://t/x.fmt", "stamp"));
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(List(many)));
    // This overload takes the JSON text itself, so the exact content of the file can be predicted
    // below.
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(std::string_view("{\"Optikler\":[]}")));

    // Compared as a whole, because a tail left over from the 40 entries would make the file longer
    // than the new cipher text.
    EXPECT_EQ(Read(FmtFileManager::FMTListPath()), FileProcess::Encrypt("{\"Optikler\":[]}", "BeLtRoNa"));
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"fmtList.bin"});
}

TEST_F(FmtListFileTest, NoFileIsMissingWithoutAWarning) {
    EXPECT_FALSE(FmtFileManager::ReadFMTList());
    // A first start without a file is normal, so it must not be logged like a damaged file.
    EXPECT_EQ(log.Count(LogLevel::Warning, "treated as missing"), 0);
}

TEST_F(FmtListFileTest, UnusableListFilesAreTreatedAsMissing) {
    const std::string good = FileProcess::Encrypt("{\"Optikler\":[]}", "BeLtRoNa");
    // The random bytes are given with their length of 13, since the text would otherwise end at
    // the zero byte after two. Removing 3 bytes leaves a broken last block, while removing 8 takes
    // off one whole block, so the length alone does not give that fault away.
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"random bytes", std::string("\x13\x99\x00\x42junk-junk", 13)},
        {"cut short", good.substr(0, good.size() - 3)},
        {"one block missing", good.substr(0, good.size() - 8)},
        {"other key", FileProcess::Encrypt("{\"Optikler\":[]}", "12345678")},
        {"not JSON", FileProcess::Encrypt("hello world", "BeLtRoNa")},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(FmtFileManager::FMTListPath(), c.content);
        EXPECT_FALSE(FmtFileManager::ReadFMTList());
        EXPECT_TRUE(log.Has(LogLevel::Warning, "treated as missing"));
        // Without this, the warning of one case would satisfy the check of the next.
        log.lines.clear();
    }
}

TEST_F(FmtListFileTest, ThePasswordComesFromTheSettings) {
    quembry::AppConfigs::AppSettings settings;
    settings.fmtListPassword = "Other123";
    // UseSettings is static and applies to later reads and writes, not to a particular object.
    FmtFileManager::UseSettings(settings);
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(List({Entry("101", "u", "s")})));
    EXPECT_TRUE(FmtFileManager::ReadFMTList());
    EXPECT_TRUE(FileProcess::DecodeFileFromBinary(FmtFileManager::FMTListPath(), "Other123").Ok());

    // Default settings bring the usual password back, so the list written under the other one no
    // longer decrypts and counts as missing.
    FmtFileManager::UseSettings({});
    EXPECT_FALSE(FmtFileManager::ReadFMTList());
}

class CopyFmtFilesTest : public StoreFixture {
protected:
    // The meta file stands beside the templates so that the copy has something to leave out.
    CopyFmtFilesTest() {
        Write(root / "res/FMT/101.txt", kTemplate);
        Write(root / "res/FMT/202.txt", kTemplate);
        Write(root / "res/FMT/101.txt.meta", "engine data");
    }
    // Returns whether the step went on to its callback. The lambda refers to a local variable, so
    // this relies on CopyFMTFiles calling it before it returns.
    bool Copy() {
        bool called = false;
        FmtFileManager::CopyFMTFiles([&] { called = true; });
        return called;
    }
};

TEST_F(CopyFmtFilesTest, AnEmptyFolderReceivesTheBuiltInTemplatesButNotMetaFiles) {
    ASSERT_TRUE(Copy());
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"101.txt", "202.txt"}));
    EXPECT_EQ(Read(Folder() / "202.txt"), kTemplate);
}

TEST_F(CopyFmtFilesTest, AFolderHoldingAnyFileIsLeftAlone) {
    // The list file alone is enough to stop the copy; there need not be a template in the folder.
    Write(Folder() / "fmtList.bin", "x");
    ASSERT_TRUE(Copy());
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{"fmtList.bin"});
}

TEST_F(CopyFmtFilesTest, NoBuiltInFolderCopiesNothingAndGoesOn) {
    fs::remove_all(root / "res/FMT");
    ASSERT_TRUE(Copy());
    // The target folder is made even when there is nothing to put in it.
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(Names(Folder()).empty());
}

TEST_F(CopyFmtFilesTest, AFolderThatCannotBeMadeEndsTheStepWithoutGoingOn) {
    // A plain file with the folder's name makes creating the folder fail.
    Write(root / "data/FMT", "a file where the folder belongs");
    EXPECT_FALSE(Copy());
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot create the template folder"));
}

TEST_F(CopyFmtFilesTest, TheShippedTemplatesAllLoad) {
    // Points the copy at the real resources instead of the two small files written by the
    // constructor.
    Engine::Paths::SetResourcesDir(QUEMBRY_RESOURCES_DIR);
    ASSERT_TRUE(Copy());
    const auto names = Names(Folder());
    // Guards the loop below, which would pass without checking anything if the folder were empty.
    ASSERT_GE(names.size(), 3u);
    auto& manager = runtime->CreateObject("store").AddComponent<FmtFileManager>();
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // LoadFmt takes the code without its extension, so 101.txt is loaded as 101.
        EXPECT_TRUE(manager.LoadFmt(fs::path(name).stem()));
    }
}

// One comparison: the stored list (none for no file), the service's list and the template files present.
struct CompareCase {
    // Also used as the suffix of the generated test's name, so it keeps to letters, digits and
    // underscores.
    const char* name;
    // GoogleTest finds this by argument lookup and prints the name; otherwise it would print the
    // raw bytes of the struct.
    friend void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }
    // No value means that no list file is written, which makes the comparison fail. An empty
    // vector writes a list without entries, and then the comparison succeeds.
    std::optional<std::vector<FMTServiceDto>> local;
    std::vector<FMTServiceDto> service;
    std::vector<std::string> filesPresent;
    std::vector<std::string> expected;
};

class CompareFmtListTest : public StoreFixture, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareFmtListTest, DownloadsWhatIsNewChangedOrMissingAndStoresTheServiceList) {
    const auto& c = GetParam();
    if (c.local) {
        ASSERT_TRUE(FmtFileManager::UpdateFMTList(List(*c.local)));
    }
    for (const auto& f : c.filesPresent) Write(Folder() / f, kTemplate);
    const auto service = List(c.service);

    const auto urls = FmtFileManager::CompareFMTList(service);

    if (!c.local) {
        // An empty optional means that the comparison failed, which differs from a list of no
        // addresses, where there is just nothing to download.
        EXPECT_FALSE(urls);
        return;
    }
    ASSERT_TRUE(urls);
    EXPECT_EQ(*urls, c.expected);
    // The service's list is stored by the comparison itself, before a download has run. A download
    // that fails later is therefore noticed by its missing file and not by its stamp.
    const auto stored = FmtFileManager::ReadFMTList();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Optikler.size(), service.Optikler.size());
    for (std::size_t i = 0; i < service.Optikler.size(); ++i) {
        EXPECT_EQ(stored->Optikler[i].Kodu, service.Optikler[i].Kodu);
        EXPECT_EQ(stored->Optikler[i].GuncellemeTarihi, service.Optikler[i].GuncellemeTarihi);
    }
}

const std::string A = "http://t/FMT/101.fmt";
const std::string B = "http://t/FMT/202.fmt";

// Stamps are compared as text, so 01.01.2026 and 2026-01-01 differ. A new code is requested
// whatever its address, but a changed entry with its file present needs a fmt address. With an
// empty stored list both codes are new, so A is requested although 101.txt exists. A missing file
// is fetched from the stored address, which gives A and not the new pdf address; being changed as
// well does not request it twice. The code ../101 is not looked up as a file and counts as
// missing.
INSTANTIATE_TEST_SUITE_P(
    Rules, CompareFmtListTest,
    ::testing::Values(
        CompareCase{"unchanged_list_downloads_nothing",
                    std::vector{Entry("101", A, "01.01.2026"), Entry("202", B, "02.01.2026")},
                    {Entry("101", A, "01.01.2026"), Entry("202", B, "02.01.2026")},
                    {"101.txt", "202.txt"},
                    {}},
        CompareCase{"stamp_in_another_text_form_downloads_again", std::vector{Entry("101", A, "01.01.2026")},
                    {Entry("101", A, "2026-01-01")}, {"101.txt"}, {A}},
        CompareCase{"new_code_is_fetched_even_without_fmt_in_its_address", std::vector{Entry("101", A, "s")},
                    {Entry("101", A, "s"), Entry("303", "http://t/FMT/303.txt", "s")},
                    {"101.txt"},
                    {"http://t/FMT/303.txt"}},
        CompareCase{"changed_entry_without_fmt_address_is_skipped", std::vector{Entry("101", A, "old")},
                    {Entry("101", "http://t/FMT/101.pdf", "new")}, {"101.txt"}, {}},
        CompareCase{"changed_entry_with_empty_address_is_skipped", std::vector{Entry("101", A, "old")},
                    {Entry("101", "", "new")}, {"101.txt"}, {}},
        CompareCase{"stored_entry_without_address_is_fetched", std::vector{Entry("101", "", "s")},
                    {Entry("101", A, "s")}, {"101.txt"}, {A}},
        CompareCase{"missing_file_is_fetched_once", std::vector{Entry("101", A, "old")},
                    {Entry("101", A, "new")}, {}, {A}},
        CompareCase{"missing_file_of_a_stored_entry_uses_its_address", std::vector{Entry("101", A, "s")},
                    {Entry("101", "http://t/FMT/101.pdf", "t")}, {}, {A}},
        CompareCase{"first_start_fetches_only_codes_without_a_file", std::vector<FMTServiceDto>{},
                    {Entry("101", A, "s"), Entry("202", B, "s")}, {"101.txt"}, {A, B}},
        CompareCase{"a_code_that_is_not_a_plain_name_is_never_looked_up", std::vector{Entry("../101", A, "s")},
                    {Entry("../101", A, "s")}, {"101.txt"}, {A}},
        CompareCase{"unreadable_stored_list_fails_the_comparison", std::nullopt, {Entry("101", A, "s")}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFixture, UppercaseFmtAddressIsStoredUnderItsOwnNameAndRequestedAgain) {
    const std::string upper = "http://t/FMT/404.FMT";
    ASSERT_TRUE(FmtFileManager::UpdateFMTList(List({})));
    const auto service = List({Entry("404", upper, "s")});
    ASSERT_EQ(FmtFileManager::CompareFMTList(service), std::vector<std::string>{upper});
    // The upper-case ending is accepted but not turned into .txt, so the file keeps the name
    // 404.FMT.
    ASSERT_TRUE(FmtFileManager::StoreFmtFile(upper, {kTemplate, ""}));
    EXPECT_TRUE(fs::exists(Folder() / "404.FMT"));

    auto& manager = runtime->CreateObject("store").AddComponent<FmtFileManager>();
    EXPECT_FALSE(manager.LoadFmt("404"));
    // The first comparison stored the same entry, so nothing has changed; the request comes from
    // the absence of 404.txt.
    EXPECT_EQ(FmtFileManager::CompareFMTList(service), std::vector<std::string>{upper});
}

// What a download of `url` with `download` leaves in the template folder; "old" stands there before.
struct StoreCase {
    const char* name;
    friend void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
    std::string url;
    // The first part is the content and the second the error text, which is empty after a
    // successful transfer.
    FmtDownload download;
    std::vector<std::string> files;
};

class StoreFmtFileTest : public StoreFixture, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreFmtFileTest, WritesOnlyCompletedFmtDownloadsUnderAPlainName) {
    const auto& c = GetParam();
    // Put there first so that a refused or failed download can be seen to leave an existing
    // template unchanged.
    Write(Folder() / "FORM12.txt", "old");
    const bool written = FmtFileManager::StoreFmtFile(c.url, c.download);

    EXPECT_EQ(Names(Folder()), c.files);
    // The folder is root/data/FMT, so a name that climbed two levels would show up as an extra
    // entry here.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"data", "res"}));
    // Needs both conditions, because the upper-case address is written too, but to FORM12.FMT, and
    // leaves this file old.
    EXPECT_EQ(Read(Folder() / "FORM12.txt"), written && c.url.ends_with("FORM12.fmt") ? "new" : "old");
    if (!written) {
        EXPECT_TRUE(log.Has(LogLevel::Warning, "NOT FMT PATH"));
    }
}

const FmtDownload kNew{"new", ""};

// What counts is the piece after the last slash: x.fmt/.. ends in two dots and a.fmt/ in nothing,
// so both are refused although fmt occurs in the address. C:evil.fmt has no slash and is judged
// whole. The address with a zero byte is given its length, 13 for the front part plus 7 for the
// name, since it would otherwise end after the a.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoreFmtFileTest,
    ::testing::Values(
        StoreCase{"fmt_becomes_txt_replacing_the_old_file", "http://t/FMT/FORM12.fmt", kNew, {"FORM12.txt"}},
        StoreCase{"uppercase_keeps_its_name", "http://t/FMT/FORM12.FMT", kNew, {"FORM12.FMT", "FORM12.txt"}},
        StoreCase{"address_without_fmt_writes_nothing", "http://t/FMT/FORM12.txt", kNew, {"FORM12.txt"}},
        StoreCase{"failed_transfer_keeps_the_old_file", "http://t/FMT/FORM12.fmt", {"", "Could not resolve host"},
                  {"FORM12.txt"}},
        StoreCase{"fmt_only_in_the_folder_part", "http://t/x.fmt/..", kNew, {"FORM12.txt"}},
        StoreCase{"empty_last_piece", "http://t/FMT/a.fmt/", kNew, {"FORM12.txt"}},
        StoreCase{"dot_dot_in_the_name", "http://t/FMT/..fmt", kNew, {"FORM12.txt"}},
        StoreCase{"backslash_in_the_name", "http://t/FMT/..\\..\\evil.fmt", kNew, {"FORM12.txt"}},
        StoreCase{"nul_in_the_name", std::string("http://t/FMT/a\0b.fmt", 20), kNew, {"FORM12.txt"}},
        StoreCase{"colon_in_the_name", "C:evil.fmt", kNew, {"FORM12.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DownloadFmtFilesTest : public StoreFixture {
protected:
    DownloadFmtFilesTest() {
        manager = &runtime->CreateObject("store").AddComponent<FmtFileManager>();
        manager->network = service.Network();
        service.files[A] = {"a", ""};
        service.files[B] = {"b", ""};
    }
    // Starts the coroutine and then runs ten frames, letting the service release one answer before
    // each. That is more than the three downloads used here need, but a longer list may need more
    // rounds.
    void Run(std::vector<std::string> urls) {
        Engine::Coroutines::Start(*manager, manager->DownloadFmtFiles(std::move(urls)));
        for (int i = 0; i < 10; ++i) {
            service.ReleaseOne();
            runtime->Tick(0.016);
        }
    }
    FakeTemplateService service;
    FmtFileManager* manager = nullptr;
};

TEST_F(DownloadFmtFilesTest, WithoutAConnectionNothingIsRequested) {
    service.connected = false;
    Run({A, B});
    EXPECT_TRUE(service.requested.empty());
    // The folder is not created either, so the connection is checked before the disk is touched.
    EXPECT_FALSE(fs::exists(Folder()));
}

TEST_F(DownloadFmtFilesTest, DownloadsOneAfterTheOtherAcrossFramesAndLogsEachAsComplete) {
    // Answers are held back until ReleaseOne, so the coroutine has to wait across frames.
    service.deferred = true;
    const std::string missing = "http://t/FMT/999.fmt";
    // Stands in the middle to show that a failed download does not keep B from being fetched.
    Run({A, missing, B});
    EXPECT_EQ(service.requested, (std::vector<std::string>{A, missing, B}));
    EXPECT_EQ(Names(Folder()), (std::vector<std::string>{"101.txt", "202.txt"}));
    EXPECT_EQ(Read(Folder() / "202.txt"), "b");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "File WWW ERROR: HTTP/1.1 404 Not Found"));
    // The count is 3 and not 2, because the line is also logged for the address that failed.
    EXPECT_EQ(log.Count(LogLevel::Info, "DOWNLOAD COMPLETE: http://t/FMT/"), 3);
}

class LoadFmtTest : public StoreFixture {
protected:
    LoadFmtTest() { manager = &runtime->CreateObject("store").AddComponent<FmtFileManager>(); }
    FmtFileManager* manager = nullptr;
};

TEST_F(LoadFmtTest, LoadsByCodeWithRepeatedLinesOnce) {
    // Mixes the line ends CR LF, LF and a lone CR with a blank line. Of the six lines with text,
    // the panel line and the seance line each occur twice, which leaves four.
    Write(Folder() / "101.txt", "12=/DIMENSIONS=12,12,0/=D=/C=0123/\r\n3=12=3=7=K=Y=ABCDE=/EXAM1/\r\n"
                                "3=12=3=7=K=Y=ABCDE=/EXAM1/\n\n2=11=11=13=K=D=0123456789=/STUDENTNUMBER/\r"
                                "/SEANCE=1,1/\n/SEANCE=1,1/\n");
    const auto dto = manager->GetFMT("101");
    ASSERT_TRUE(dto);
    // The result is the manager's current template itself, not a second copy.
    EXPECT_EQ(manager->currentFmtDto, dto);
    EXPECT_EQ(manager->fmtRaw.size(), 4u);
    EXPECT_EQ(dto->Rows(), 12);
    EXPECT_EQ(dto->panels.size(), 2u);
    ASSERT_TRUE(dto->seances);
    EXPECT_EQ(dto->seances->size(), 1u);
}

TEST_F(LoadFmtTest, MissingOrEmptyFilesLoadNothing) {
    Write(Folder() / "202.txt", "");
    EXPECT_FALSE(manager->LoadFmt("101"));
    EXPECT_FALSE(manager->LoadFmt("202"));
    EXPECT_FALSE(manager->currentFmtDto);
}

TEST_F(LoadFmtTest, MalformedTemplatesFailWithAClearLogLine) {
    // A panel over 3 to 7 has 7 - 3 + 1 = 5 cells, so ABC is too short for it. The binary case is
    // given its length because it contains zero bytes, and its first literal is split because the
    // E would otherwise be read as part of the hex number.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", kTemplate.substr(0, 30)},
        {"binary junk", std::string("\x7f" "ELF\x02\x01\x00\x00=/\xff\xfe=/DIMENSIONS=\x00", 24)},
        {"huge dimensions", "12=/DIMENSIONS=99999999,99999999,0/=D=/C=0123/\n"},
        {"too few fields", "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n3=12=3=7=K=Y\n"},
        {"no name tag", "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n3=12=3=7=K=Y=ABCDE=EXAM1\n"},
        {"too few cell characters", "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n3=12=3=7=K=Y=ABC=/EXAM1/\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Folder() / "101.txt", kTemplate);
        // A good template is loaded first, so that the check below shows the failed load clearing
        // currentFmtDto and not leaving the previous template in use.
        ASSERT_TRUE(manager->LoadFmt("101"));
        Write(Folder() / "101.txt", c.text);
        EXPECT_FALSE(manager->LoadFmt("101"));
        EXPECT_FALSE(manager->currentFmtDto);
        EXPECT_TRUE(log.Has(LogLevel::Error, "101.txt could not be loaded:"));
        log.lines.clear();
    }
}

TEST_F(LoadFmtTest, NamesThatAreNotPlainFileNamesAreRefusedBeforeAnyFileIsOpened) {
    // Valid templates wait outside the folder for a name that would reach them.
    Write(root / "data/secret.txt", kTemplate);
    Write(root / "secret.txt", kTemplate);
    // LoadFmt adds the extension, so ../secret would reach data/secret.txt and ../../secret the
    // file in root. Both are valid templates, so a refusal can come only from the name. The name
    // with a zero byte is given its length of 12, as it would otherwise be just 10, and the last
    // one is refused for its length.
    const std::string names[] = {"",
                                 ".",
                                 "..",
                                 "../secret",
                                 "../../secret",
                                 "sub/../../secret",
                                 (root / "secret").string(),
                                 "..\\secret",
                                 "C:secret",
                                 std::string("10\0../secret", 12),
                                 "101\n",
                                 std::string(65, '1')};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(manager->LoadFmt(name));
        EXPECT_TRUE(log.Has(LogLevel::Error, "refused template name"));
        log.lines.clear();
    }
}

TEST_F(LoadFmtTest, AQrCodeListedAsWronglyPrintedLoadsTheTemplateOfHataliOptikKodu) {
    Write(Folder() / "101.txt", kTemplate);
    Write(Folder() / "305.txt", "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n3=12=3=6=K=Y=ABCD=/EXAM1/\n");
    auto wrong = std::make_shared<AppServices::WrongFMTs>();
    wrong->status = true;
    // Two entries carry QR-1, and the first of them decides, which gives 305 and not 999.
    wrong->QrKodlari = {{"777", "QR-OTHER", 1}, {"305", "QR-1", 2}, {"999", "QR-1", 3}};
    // Without a list of wrong prints the form keeps its own code.
    EXPECT_EQ(manager->FmtNameForForm("101", "QR-1"), "101");
    manager->wrongFmts = wrong;

    EXPECT_EQ(manager->FmtNameForForm("101", "QR-2"), "101");
    const auto dto = manager->LoadFmt(manager->FmtNameForForm("101", "QR-1"));
    ASSERT_TRUE(dto);
    // The four options come from the line of 305, where ABCD covers 3 to 6.
    EXPECT_EQ(dto->OptionsCount(), 4);

    // The manager shares this object, so the change takes effect without assigning it again. A
    // name from the list goes through the same check in LoadFmt as a code given directly.
    wrong->QrKodlari = {{"../secret", "QR-1", 2}};
    Write(root / "data/secret.txt", kTemplate);
    EXPECT_FALSE(manager->LoadFmt(manager->FmtNameForForm("101", "QR-1")));
}

}  // namespace
