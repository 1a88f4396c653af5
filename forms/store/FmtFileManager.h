#pragma once

#include "config/AppSettings.h"
#include "engine/async/Task.h"
#include "forms/fmt/FmtDto.h"
#include "forms/fmt/FmtParser.h"
#include "forms/store/FmtNetwork.h"
#include "framework/core/Singleton.h"
#include "services/records/FmtModels.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quembry::OpticReads {

// The FMT template folder of the data folder and its enciphered list: filled from the built-in templates at the
// first start, brought up to date from the template service, and read by code when a sheet needs its template.
// The list and file operations act on shared files and are static; loading keeps its result on the instance.
class FmtFileManager : public Pleko::Core::Singleton<FmtFileManager> {
public:
    static std::filesystem::path FmtFolder();
    static std::filesystem::path FMTListPath();
    // Takes the list file's password from the configuration; until then the setting's default holds.
    static void UseSettings(const AppConfigs::AppSettings& settings);

    // The raw lines of the template loaded last.
    std::vector<std::string> fmtRaw;
    // The template loaded last; null when the last load failed.
    std::shared_ptr<FmtDto> currentFmtDto;
    // QR codes printed with a wrong template code, set after login when the service answered with status true.
    std::shared_ptr<AppServices::WrongFMTs> wrongFmts;
    // The template service; the refresh stops after the built-in copy while it is not set.
    FmtNetwork network;

    // The parsed template stored under `fileName` + ".txt"; null when the name is not a plain file name, the file
    // is missing or empty, or the template is malformed (each logged).
    std::shared_ptr<FmtDto> LoadFmt(const std::string& fileName);
    std::shared_ptr<FmtDto> GetFMT(const std::string& fmtId) { return LoadFmt(fmtId); }
    // The template name for a form: its optic type, or the HataliOptikKodu of the first wrongly printed code
    // listed for its QR text.
    std::string FmtNameForForm(const std::string& opticType, const std::string& qrCode) const;

    static FmtParseResult ParseFmt(FmtDto& dto) { return FmtParser::ParseFmt(dto); }
    static void SetSeace(FmtDto& dto, const std::string& s) { FmtParser::SetSeace(dto, s); }

    // Makes `content` the whole list file, enciphered, through a temporary file; false (logged) on failure.
    static bool UpdateFMTList(std::string_view content);
    static bool UpdateFMTList(const AppServices::FMTListServiceDto& dto);
    // The stored list; null when there is none or it cannot be deciphered or parsed (then treated as missing).
    static std::shared_ptr<AppServices::FMTListServiceDto> ReadFMTList();

    // Copies the built-in templates into the template folder when it holds no file, then calls `callBack`; a
    // failed copy is logged and `callBack` is not called.
    static void CopyFMTFiles(const std::function<void()>& callBack);
    // Merges the service's list into the stored one, writes the service's list as the list file, and gives the
    // addresses to download (each once, in first order); none when the stored list cannot be read.
    static std::optional<std::vector<std::string>> CompareFMTList(const AppServices::FMTListServiceDto& service);
    // Stores one downloaded template under the last piece of its address, ".fmt" renamed ".txt". Nothing is
    // written after a failed transfer, for an address without ".fmt" or whose last piece is not a plain file name.
    static bool StoreFmtFile(const std::string& url, const FmtDownload& download);

    // Probes the connection, then downloads and stores the addresses one after the other.
    Engine::Task<> DownloadFmtFiles(std::vector<std::string> updateList);
    Engine::Task<> DownloadFmtFiles(const AppServices::FMTListServiceDto& dto);

private:
    static inline std::string _listPassword = AppConfigs::kDefaultFmtListPassword;
};

}  // namespace quembry::OpticReads
