/*
 * Gives tests of the template store a private data folder and a template service without a
 * network. The fixture points the global paths at a fresh temporary folder, starts a runtime and
 * undoes both afterwards. The fake service turns its public members into an FmtNetwork of
 * callbacks, which answer inside the call or wait in a queue until the test releases them. The
 * singletons, paths and settings are shared by the whole process, so they are reset before and
 * after a test.
 */
#pragma once

#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "forms/store/FmtFileManager.h"
#include "framework/core/SingletonState.h"
#include "tests/forms/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

// Service list entries and lists for the tests.
inline AppServices::FMTServiceDto Entry(std::string kodu, std::string url, std::string stamp) {
    AppServices::FMTServiceDto e;
    // The name is built before kodu is moved from on the next line; the other way round it could
    // lose the code.
    e.Adi = "Form " + kodu;
    e.Kodu = std::move(kodu);
    e.DosyaYolu = std::move(url);
    e.GuncellemeTarihi = std::move(stamp);
    e.isFMT = true;
    return e;
}
inline AppServices::FMTListServiceDto List(std::vector<AppServices::FMTServiceDto> entries) {
    AppServices::FMTListServiceDto list;
    list.status = true;
    list.UstKurumKodu = "001";
    list.UstKurumID = 1;
    list.UstKurumAdi = "Merkez";
    list.Optikler = std::move(entries);
    return list;
}

// A valid template and a fresh data folder and resource folder for each test, a runtime, and the log lines.
class StoreFixture : public ::testing::Test {
protected:
    static inline const std::string kTemplate =
        "12=/DIMENSIONS=12,12,0/=D=/C=0123/\n"
        "3=12=3=7=K=Y=ABCDE=/EXAM1/\n"
        "2=11=11=13=K=D=0123456789=/STUDENTNUMBER/\n"
        "/SEANCE=1,1/\n";

    // The paths are set before the runtime is created, so code it starts already sees the test
    // folders. Two random numbers in the folder name keep tests that run at the same time apart.
    StoreFixture() {
        Pleko::Core::ResetSingletons();
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("quembry-store-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "res");
        Engine::Paths::SetDataDir(root / "data");
        Engine::Paths::SetResourcesDir(root / "res");
        quembry::OpticReads::FmtFileManager::UseSettings({});
        runtime = std::make_unique<Engine::Runtime>();
    }
    ~StoreFixture() override {
        // The runtime goes first, while the folders and paths it may still use are in place.
        runtime.reset();
        Pleko::Core::ResetSingletons();
        quembry::OpticReads::FmtFileManager::UseSettings({});
        Engine::Paths::SetDataDir({});
        Engine::Paths::SetResourcesDir({});
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::filesystem::path Folder() const { return quembry::OpticReads::FmtFileManager::FmtFolder(); }

    // A failed ASSERT leaves just this function, so the calling test goes on with its next line.
    static void Write(const std::filesystem::path& path, const std::string& content) {
        ASSERT_TRUE(Engine::WriteFileAtomically(path, content));
    }
    static std::string Read(const std::filesystem::path& path) {
        std::string s;
        EXPECT_TRUE(Engine::ReadWholeFile(path, s)) << path;
        return s;
    }
    // The names of the files in a folder, sorted.
    static std::vector<std::string> Names(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        // A missing folder gives an empty list because of the error code. Directory order is
        // unspecified, hence the sort.
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path root;
    std::unique_ptr<Engine::Runtime> runtime;
    // Members are initialised before the constructor body runs, so the capture is in place when
    // the runtime is created.
    LogCapture log;
};

// The template service: a list, a connectivity answer and the bodies of its files, with a journal of requests.
// Answers at once, or, with `deferred`, only when the test releases them.
class FakeTemplateService {
public:
    std::shared_ptr<AppServices::FMTListServiceDto> list;
    bool connected = true;
    std::map<std::string, quembry::OpticReads::FmtDownload> files;
    std::vector<std::string> requested;
    int listRequests = 0;
    bool deferred = false;

    // The callbacks hold a pointer to this fake, so it must outlive the network and whoever uses
    // it. What they will answer is picked when the request arrives, not when it is released.
    quembry::OpticReads::FmtNetwork Network() {
        using namespace quembry::OpticReads;
        FmtNetwork n;
        n.GetFMTList = [this](FmtNetwork::ListCallback cb) {
            ++listRequests;
            // Without a list the answer is a default-built one, so the callback does not get null.
            auto answer = list ? list : std::make_shared<AppServices::FMTListServiceDto>();
            Answer([cb, answer] { cb(answer); });
        };
        n.CheckConnection = [this](FmtNetwork::ConnectionCallback cb) { Answer([cb, c = connected] { cb(c); }); };
        n.DownloadFile = [this](const std::string& url, FmtNetwork::DownloadCallback cb) {
            requested.push_back(url);
            auto it = files.find(url);
            // A URL without a prepared body answers with an empty text and a 404 status line.
            FmtDownload d = it != files.end() ? it->second : FmtDownload{"", "HTTP/1.1 404 Not Found"};
            Answer([cb, d] { cb(d); });
        };
        return n;
    }

    // Releases the answers held back so far; true when there was one.
    bool ReleaseOne() {
        // One call releases one answer, the oldest.
        if (_held.empty()) return false;
        auto next = std::move(_held.front());
        // The entry leaves the queue before it runs, because the callback may send a new request
        // that adds to the same queue.
        _held.erase(_held.begin());
        next();
        return true;
    }

private:
    void Answer(std::function<void()> answer) {
        if (deferred) {
            _held.push_back(std::move(answer));
        } else {
            answer();
        }
    }
    std::vector<std::function<void()>> _held;
};
