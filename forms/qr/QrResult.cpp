/*
 * Fills the classic fields from a decoder result or a plain text; both factories go through
 * parseQR and give none when it cannot cut the text.
 */
#include "forms/qr/QrResult.h"

#include "forms/qr/QrText.h"

#include <cstdio>

namespace quembry::QRCOde {
namespace {

std::string PointText(cv::Point2f p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

std::optional<QrResult> QrResult::FromDecoderResult(const Engine::QrDecodeResult& result) {
    if (result.resultPoints.size() < 3) return std::nullopt;
    QrResult r;
    r.qrOrginal = result.text;
    r.qrText = result.text;
    const auto& pts = result.resultPoints;
    // The decoder's points are taken in reverse: index 2 is the top-right centre, 1 the top-left
    // and 0 the bottom-left.
    r.q1p = {pts[2].x, pts[2].y};
    r.q2p = {pts[1].x, pts[1].y};
    r.q3p = {pts[0].x, pts[0].y};
    if (!r.parseQR(result.text)) return std::nullopt;
    return r;
}

std::optional<QrResult> QrResult::FromText(const std::string& text) {
    QrResult r;
    if (!r.parseQR(text)) return std::nullopt;
    return r;
}

bool QrResult::parseQR(const std::string& s) {
    // A longer text keeps its last 14 characters, so 28 digits lose the first 14; qrOrginal still
    // holds the whole text.
    qrText = s.size() > 13 ? s.substr(s.size() - 14) : s;
    const auto fields = CutClassicFields(qrText);
    if (!fields) return false;
    kurumID = fields->kurumID;
    examType = fields->examType;
    denemeId = fields->examType;
    examID = fields->examID;
    bookletId = fields->bookletId;
    oturumType = fields->oturumType;
    opticType = fields->opticType;
    sonRakam = fields->sonRakam;
    isShortQr = fields->isShortQr;
    isTest = IsClassicTestType(examType);
    decodedQRCodeDict = {{0, kurumID}, {1, examType}, {2, examID}};
    // Keys 3 and 4 split the last three characters by type: "305" gives "30" and "5" for a test
    // code, "3" and "05" otherwise.
    decodedQRCodeDict[3] = isTest ? opticType : bookletId;
    decodedQRCodeDict[4] = isTest ? sonRakam : oturumType;
    return true;
}

std::string QrResult::ToString() const {
    return "q1p: " + PointText(q1p) + "  q2p: " + PointText(q2p) + "  q3p: " + PointText(q3p);
}

}  // namespace quembry::QRCOde
