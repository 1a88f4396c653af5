/*
 * Brings the stored FMT templates up to date in one background coroutine. Execute starts Refresh
 * on the store's own instance, and Refresh goes on to the next step only when the one before gave
 * something to work with. A failed or empty answer from the service ends it before the stored list
 * is touched.
 */
#include "forms/store/GetFmtListCMD.h"

#include "engine/async/Awaiters.h"
#include "engine/async/Coroutines.h"
#include "forms/store/FmtFileManager.h"
#include "framework/utils/AppLogger.h"

namespace Commands {

using AppServices::FMTListServiceDto;
using quembry::OpticReads::FmtFileManager;
using Pleko::Utils::AppLogger;

void GetFmtListCMD::Execute(const Pleko::Observer::ObserverParam&) {
    FmtFileManager* manager = FmtFileManager::Instance();
    if (!manager) return;
    Engine::Coroutines::Start(*manager, Refresh(*manager));
}

Engine::Task<> GetFmtListCMD::Refresh(FmtFileManager& manager) {
    bool copied = false;
    FmtFileManager::CopyFMTFiles([&copied] { copied = true; });
    // The flag is tested as soon as CopyFMTFiles returns, so its callback has to run inside that
    // call for the refresh to go on.
    if (!copied) co_return;
    if (!manager.network.IsSet()) {
        AppLogger::Warning("GetFmtListCMD", "no template service connected; the stored templates stay as they are");
        co_return;
    }
    Engine::Promise<std::shared_ptr<FMTListServiceDto>> listed;
    manager.network.GetFMTList([listed](std::shared_ptr<FMTListServiceDto> list) mutable { listed.Set(std::move(list)); });
    const auto service = co_await listed.GetFuture();
    if (!service || !service->status || service->Optikler.empty()) co_return;
    // A list file that cannot be read counts as missing, so the service's list takes its place here.
    if (!FmtFileManager::ReadFMTList()) FmtFileManager::UpdateFMTList(*service);
    auto urls = FmtFileManager::CompareFMTList(*service);
    if (!urls) co_return;
    co_await manager.DownloadFmtFiles(std::move(*urls));
}

}  // namespace Commands
