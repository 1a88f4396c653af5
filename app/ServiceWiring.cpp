/*
 * Connects the managers that need each other, without either including the other's calls.
 * ConnectServices gives the service a way to read exam types from codes, gives the template store
 * its network functions, and passes wrong-template lists from the service to the store. The store
 * is connected only when both it and the service exist, so they must be created before this runs.
 */
#include "app/ServiceWiring.h"

#include "engine/net/HttpPoller.h"
#include "forms/qr/BaseQr.h"
#include "forms/store/FmtFileManager.h"
#include "services/FBManager.h"
#include "services/WebServiceManager.h"

namespace quembry {

namespace {

using AppServices::WebServiceManager;
using OpticReads::FmtDownload;
using OpticReads::FmtFileManager;
using OpticReads::FmtNetwork;

// The functions hold the service by reference, so it must outlive the store's use of them.
FmtNetwork TemplateService(WebServiceManager& service) {
    FmtNetwork network;
    network.GetFMTList = [&service](FmtNetwork::ListCallback done) { service.GetFMTList(std::move(done)); };
    network.CheckConnection = [&service](FmtNetwork::ConnectionCallback done) {
        service.CheckConnection(std::move(done));
    };
    // Only a fetch: the store names, checks and writes the file itself.
    network.DownloadFile = [](const std::string& url, FmtNetwork::DownloadCallback done) {
        Engine::HttpClient* client = Engine::HttpPoller::Client();
        if (!client) {
            done({{}, "no network client"});
            return;
        }
        // The callback gets either an error or the bytes: a reply with status 404 gives "HTTP 404"
        // and no bytes.
        client->Get(url, [done](const Engine::HttpResponse& r) {
            FmtDownload download;
            if (r.IsNetworkError())
                download.error = r.errorText.empty() ? "network error" : r.errorText;
            else if (r.IsHttpError())
                download.error = "HTTP " + std::to_string(r.statusCode);
            else
                download.bytes = std::string(r.Text());
            done(std::move(download));
        });
    };
    return network;
}

}  // namespace

void ConnectServices() {
    // Set before the instance checks, so it is in place even without a store. Unreadable text
    // gives no type.
    WebServiceManager::ExamTypeOfQr = [](const std::string& qr) -> std::optional<int> {
        auto code = QRCOde::BaseQr::FromText(qr);
        if (!code) return std::nullopt;
        return code->ExamType();
    };
    auto* service = WebServiceManager::Instance();
    auto* store = FmtFileManager::Instance();
    if (service && store) {
        store->network = TemplateService(*service);
        // The list may arrive much later, so the callback keeps a handle and tests it before
        // writing to the store.
        Engine::Handle<FmtFileManager> storeHandle(store);
        service->OnWrongFMTList = [storeHandle](const std::shared_ptr<AppServices::WrongFMTs>& list) {
            if (storeHandle) storeHandle->wrongFmts = list;
        };
    }
    if (auto* push = AppServices::FBManager::Instance()) push->CheckAndFixDependencies();
}

}  // namespace quembry
