#pragma once

#include "engine/device/QrDecoder.h"

#include <opencv2/core/types.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quembry::QRCOde {

// Corner points of a decoded code and the classic fields of its text.
struct QrResult {
    cv::Point2f q1p;  // top-right finder centre
    cv::Point2f q2p;  // top-left finder centre
    cv::Point2f q3p;  // bottom-left finder centre
    std::string qrText;
    bool isTest = false;
    std::string kurumID;
    std::string examType;
    std::string examID;
    std::string bookletId;
    std::string oturumType;
    std::string denemeId;
    std::string sonRakam;
    std::string opticType;
    bool isShortQr = false;
    std::string qrOrginal;
    std::map<std::int32_t, std::string> decodedQRCodeDict;

    // None when the text cannot be cut (fewer than 4 characters, or 7 to 13 once the text is
    // cut to its last 14) or the result lacks its three finder centres.
    static std::optional<QrResult> FromDecoderResult(const Engine::QrDecodeResult& result);
    static std::optional<QrResult> FromText(const std::string& text);

    bool IsTest() const { return isTest; }
    // "q1p: (x, y)  q2p: (x, y)  q3p: (x, y)" with one decimal.
    std::string ToString() const;

    bool parseQR(const std::string& s);
};

}  // namespace quembry::QRCOde
