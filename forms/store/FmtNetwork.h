#pragma once

#include "services/records/FmtModels.h"

#include <functional>
#include <memory>
#include <string>

namespace quembry::OpticReads {

// What one template download brought: the body, or the transfer's error text (empty when none).
struct FmtDownload {
    std::string bytes;
    std::string error;

    bool Failed() const { return !error.empty(); }
};

// The template service as the store uses it. Each call answers exactly once through its callback, on the main
// thread, now or in a later frame. The store decides itself what is written where, so a download only fetches.
struct FmtNetwork {
    using ListCallback = std::function<void(std::shared_ptr<AppServices::FMTListServiceDto>)>;
    using ConnectionCallback = std::function<void(bool)>;
    using DownloadCallback = std::function<void(FmtDownload)>;

    // The service's template list; a failure is a record with status false.
    std::function<void(ListCallback)> GetFMTList;
    // True when the connectivity probe answered.
    std::function<void(ConnectionCallback)> CheckConnection;
    // One GET of a template file address.
    std::function<void(const std::string& url, DownloadCallback)> DownloadFile;

    bool IsSet() const { return GetFMTList && CheckConnection && DownloadFile; }
};

}  // namespace quembry::OpticReads
