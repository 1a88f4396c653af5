/*
 * Keeps the template folder filled and current, and loads single templates from it. CopyFMTFiles
 * seeds an empty folder, CompareFMTList works out from the stored and the service's lists which
 * addresses to fetch, and DownloadFmtFiles fetches them in turn and hands the bytes to
 * StoreFmtFile. LoadFmt later reads the resulting ".txt" files. The list file lies in the same
 * folder, so writing it before the built-in copy makes the folder count as filled and the copy is
 * skipped.
 */
#include "forms/store/FmtFileManager.h"

#include "engine/async/Awaiters.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Paths.h"
#include "engine/json/Record.h"
#include "framework/utils/AppLogger.h"
#include "framework/utils/FileProcess.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_set>

namespace quembry::OpticReads {

namespace fs = std::filesystem;
using AppServices::FMTListServiceDto;
using Pleko::Utils::AppLogger;

namespace {

constexpr const char* kTag = "FmtFileManager";

// The match ignores case and may lie anywhere in the address, so "a.FMT?v=2" passes as well.
bool HasFmtExtension(const std::string& url) {
    std::string lower(url);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find(".fmt") != std::string::npos;
}

// The built-in templates: every regular file of the resource folder's FMT folder except ".meta" files.
std::vector<fs::path> BuiltInTemplates() {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path source = Engine::Paths::ResourcesDir() / "FMT";
    if (!fs::is_directory(source, ec)) return files;
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() != ".meta") files.push_back(entry.path());
    }
    // Directory iteration has no defined order; sorting makes the copy order repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

bool CopyTemplate(const fs::path& from, const fs::path& folder) {
    std::string content;
    std::string error;
    if (!Engine::ReadWholeFile(from, content)) {
        AppLogger::Error(kTag, "cannot read built-in template", from.string());
        return false;
    }
    if (!Engine::WriteFileAtomically(folder / from.filename(), content, 0644, &error)) {
        AppLogger::Error(kTag, "cannot copy built-in template:", error);
        return false;
    }
    return true;
}

template <class T>
Engine::Future<T> Await(const std::function<void(std::function<void(T)>)>& call) {
    // The callback holds a copy of the promise, so it can deliver its value after this function
    // has returned.
    Engine::Promise<T> promise;
    call([promise](T value) mutable { promise.Set(std::move(value)); });
    return promise.GetFuture();
}

}  // namespace

fs::path FmtFileManager::FmtFolder() { return Engine::Paths::DataDir() / "FMT"; }

fs::path FmtFileManager::FMTListPath() { return FmtFolder() / "fmtList.bin"; }

// Reading and writing the list both use this shared password, so it must be set before the first
// access; a list enciphered under another password is not readable with it.
void FmtFileManager::UseSettings(const AppConfigs::AppSettings& settings) { _listPassword = settings.fmtListPassword; }

std::shared_ptr<FmtDto> FmtFileManager::LoadFmt(const std::string& fileName) {
    // Reset before any check, so that a failed load leaves null here and not the template loaded
    // earlier.
    currentFmtDto = nullptr;
    // The name becomes part of a path, so it is checked before the file system is touched.
    if (!FmtParser::IsPlainTemplateName(fileName)) {
        AppLogger::Error(kTag, "refused template name that is not a plain file name");
        return nullptr;
    }
    const fs::path path = FmtFolder() / (fileName + ".txt");
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return nullptr;
    std::string text;
    fmtRaw.clear();
    if (!Engine::ReadWholeFile(path, text)) {
        AppLogger::Error(kTag, "cannot read template", path.string());
        return nullptr;
    }
    if (text.empty()) return nullptr;
    fmtRaw = FmtParser::SplitFmtLines(text);
    auto dto = std::make_shared<FmtDto>(fmtRaw);
    FmtParseResult result;
    // An exception from the parser is turned into a failed result, so both kinds of failure are
    // logged and end in the same branch below.
    try {
        result = ParseFmt(*dto);
    } catch (const std::exception& e) {
        result = {false, e.what()};
    }
    if (!result.ok) {
        AppLogger::Error(kTag, "template " + path.string() + " could not be loaded:", result.message);
        return nullptr;
    }
    currentFmtDto = dto;
    return dto;
}

std::string FmtFileManager::FmtNameForForm(const std::string& opticType, const std::string& qrCode) const {
    // Without a list, or without an entry for exactly this QR text, the form's own optic type
    // stands.
    if (wrongFmts) {
        for (const auto& wrong : wrongFmts->QrKodlari) {
            if (wrong.QrKodu == qrCode) return wrong.HataliOptikKodu;
        }
    }
    return opticType;
}

bool FmtFileManager::UpdateFMTList(std::string_view content) {
    std::string error;
    if (!Pleko::Utils::FileProcess::EncodeFileAsBinary(content, FMTListPath(), _listPassword, &error)) {
        AppLogger::Error(kTag, "cannot write the template list:", error);
        return false;
    }
    return true;
}

bool FmtFileManager::UpdateFMTList(const FMTListServiceDto& dto) {
    return UpdateFMTList(Engine::Json::WriteRecord(dto, 2));
}

std::shared_ptr<FMTListServiceDto> FmtFileManager::ReadFMTList() {
    const auto decoded = Pleko::Utils::FileProcess::DecodeFileFromBinary(FMTListPath(), _listPassword);
    // A missing file is an ordinary state and is not logged; a file that exists but cannot be used
    // gives a warning. Callers see null in both cases.
    if (decoded.status == Pleko::Utils::DecodeResult::Status::Missing) return nullptr;
    if (!decoded.Ok()) {
        AppLogger::Warning(kTag, "template list unusable, treated as missing:", decoded.error);
        return nullptr;
    }
    auto list = std::make_shared<FMTListServiceDto>();
    if (!Engine::Json::ReadRecord(decoded.text, *list)) {
        AppLogger::Warning(kTag, "template list unusable, treated as missing: no JSON object in",
                           FMTListPath().string());
        return nullptr;
    }
    return list;
}

void FmtFileManager::CopyFMTFiles(const std::function<void()>& callBack) {
    const auto templates = BuiltInTemplates();
    const fs::path folder = FmtFolder();
    std::error_code ec;
    // The folder must exist before the emptiness test, which reports an error for a missing path.
    fs::create_directories(folder, ec);
    if (ec) {
        AppLogger::Error(kTag, "cannot create the template folder", folder.string(), ec.message());
        return;
    }
    const bool empty = fs::is_empty(folder, ec);
    if (ec) {
        AppLogger::Error(kTag, "cannot list the template folder", folder.string(), ec.message());
        return;
    }
    if (empty) {
        for (const auto& file : templates) {
            if (!CopyTemplate(file, folder)) return;
        }
    }
    // This also runs when the folder already held files and nothing was copied, so the callback
    // means that the folder is ready, not that it was just filled.
    if (callBack) callBack();
}

std::optional<std::vector<std::string>> FmtFileManager::CompareFMTList(const FMTListServiceDto& service) {
    auto local = ReadFMTList();
    if (!local) {
        AppLogger::Warning(kTag, "no readable template list to compare with; downloads skipped");
        return std::nullopt;
    }
    std::vector<std::string> urls;
    for (const auto& s : service.Optikler) {
        auto l = std::find_if(local->Optikler.begin(), local->Optikler.end(),
                              [&](const auto& entry) { return entry.Kodu == s.Kodu; });
        if (l == local->Optikler.end()) {
            // Adding an entry can invalidate the iterator l, so the loop moves on without using it
            // again.
            local->Optikler.push_back(s);
            urls.push_back(s.DosyaYolu);
            continue;
        }
        if (s.DosyaYolu.empty() || !HasFmtExtension(s.DosyaYolu)) continue;
        // Dates are compared for equality only: any difference, even an older service date, queues
        // the template again. An entry stored without an address is queued despite equal dates.
        if (s.GuncellemeTarihi == l->GuncellemeTarihi && !l->DosyaYolu.empty()) continue;
        l->DosyaYolu = s.DosyaYolu;
        l->GuncellemeTarihi = s.GuncellemeTarihi;
        urls.push_back(s.DosyaYolu);
    }
    // The second pass looks at the files themselves: an entry with an unchanged date is still
    // fetched when its ".txt" file is gone. It covers the merged list, so codes that only the
    // stored list knows are included.
    for (const auto& entry : local->Optikler) {
        const std::string name = entry.Kodu + ".txt";
        // A code that is not a plain name never reaches the file system; its address is still fetched, and what
        // it may write is decided by its own last piece.
        std::error_code ec;
        if (!FmtParser::IsPlainTemplateName(entry.Kodu) || !fs::exists(FmtFolder() / name, ec)) {
            urls.push_back(entry.DosyaYolu);
        }
    }
    UpdateFMTList(service);
    std::unordered_set<std::string> seen;
    // A new code without a file is queued by both passes, so repeats are common; insert reports
    // false for a repeat, and the first occurrence keeps its place.
    std::erase_if(urls, [&](const std::string& url) { return !seen.insert(url).second; });
    return urls;
}

bool FmtFileManager::StoreFmtFile(const std::string& url, const FmtDownload& download) {
    const auto name = FmtParser::FmtFileNameFromUrl(url);
    if (!name) {
        AppLogger::Warning(kTag, "NOT FMT PATH", "(the address does not end in a plain file name)", url);
        return false;
    }
    const fs::path target = FmtFolder() / *name;
    // Both lines are written before the outcome is tested, so they appear for successful downloads
    // too.
    AppLogger::Warning(kTag, "File Write:", target.string());
    AppLogger::Warning(kTag, "File WWW ERROR:", download.error);
    if (download.Failed() || !HasFmtExtension(url)) {
        AppLogger::Warning(kTag, "NOT FMT PATH", *name);
        return false;
    }
    std::string error;
    if (!Engine::WriteFileAtomically(target, download.bytes, 0644, &error)) {
        AppLogger::Error(kTag, "cannot store template:", error);
        return false;
    }
    return true;
}

// The list is taken by value because the coroutine outlives the call: it still walks the addresses
// after being suspended, when a caller's vector could be gone.
Engine::Task<> FmtFileManager::DownloadFmtFiles(std::vector<std::string> updateList) {
    if (!network.IsSet()) co_return;
    const bool connected = co_await Await<bool>(network.CheckConnection);
    if (!connected) co_return;
    for (const auto& url : updateList) {
        // Each address needs its own promise. Awaiting it inside the loop keeps one transfer
        // running at a time, and a refused or failed one does not stop the rest.
        Engine::Promise<FmtDownload> promise;
        network.DownloadFile(url, [promise](FmtDownload d) mutable { promise.Set(std::move(d)); });
        const FmtDownload download = co_await promise.GetFuture();
        StoreFmtFile(url, download);
        AppLogger::Info(kTag, "DOWNLOAD COMPLETE:", url);
    }
}

// This is a plain function, not a coroutine: the addresses are copied out before it returns, so
// the task does not depend on dto staying alive.
Engine::Task<> FmtFileManager::DownloadFmtFiles(const FMTListServiceDto& dto) {
    std::vector<std::string> urls;
    for (const auto& entry : dto.Optikler) urls.push_back(entry.DosyaYolu);
    return DownloadFmtFiles(std::move(urls));
}

}  // namespace quembry::OpticReads
