/*
 * Cuts a classic code into named fields and a property map. ParseQrText takes the last piece of
 * the text, lets CutClassicFields slice it, then publishes the fields under QrProperty keys chosen
 * by the exam type. GetProperty reads that map only while IsValidQr holds.
 */
#include "forms/qr/ClassicQr.h"

#include "forms/qr/QrFactory.h"
#include "forms/qr/QrText.h"

namespace quembry::QRCOde {

std::shared_ptr<ClassicQr> ClassicQr::FromText(const std::string& text) { return MakeQrFromText<ClassicQr>(text); }

std::shared_ptr<ClassicQr> ClassicQr::FromDecoderResult(const Engine::QrDecodeResult& result) {
    return MakeQrFromDecoderResult<ClassicQr>(result);
}

std::shared_ptr<ClassicQr> ClassicQr::FromTexture(const Engine::Texture& texture) {
    return MakeQrFromTexture<ClassicQr>(texture, true);
}

bool ClassicQr::IsValidQr() const {
    return !_qrCode.empty() && isNumeric && _qrCode.size() >= 6 && _qrCode.size() <= 14;
}

bool ClassicQr::ParseQrText(const std::optional<std::string>& qrText) {
    if (!qrText || qrText->empty()) {
        _qrCode.clear();
        _qrInfo.reset();
        return true;
    }
    const std::string piece = LastQrPiece(*qrText);
    isNumeric = IsNumericQr(piece);
    if (piece.size() <= 5) return false;
    _qrCode = piece;
    const auto fields = CutClassicFields(_qrCode);
    if (!fields) return false;
    kurumID = fields->kurumID;
    examType = fields->examType;
    denemeId = fields->examType;
    examID = fields->examID;
    bookletId = fields->bookletId;
    oturumType = fields->oturumType;
    opticType = fields->opticType;
    sonRakam = fields->sonRakam;
    _isShortQr = fields->isShortQr;
    isTest = IsClassicTestType(examType);

    // Cleared first because test codes and other codes fill different keys, and a second parse
    // could otherwise leave stale ones behind.
    qrProperties.clear();
    qrProperties[static_cast<std::int32_t>(QrProperty::Establishment)] = kurumID;
    qrProperties[static_cast<std::int32_t>(QrProperty::ExamType)] = examType;
    qrProperties[static_cast<std::int32_t>(QrProperty::ExamId)] = examID;
    // The last three digits have two readings. In "12340000567123" they are "123": a test code
    // takes optic type "12" and last digit "3", any other takes booklet "1" and sitting "23".
    if (isTest) {
        qrProperties[static_cast<std::int32_t>(QrProperty::OpticType)] = opticType;
        qrProperties[static_cast<std::int32_t>(QrProperty::Joker)] = sonRakam;
    } else {
        qrProperties[static_cast<std::int32_t>(QrProperty::BookletId)] = bookletId;
        qrProperties[static_cast<std::int32_t>(QrProperty::SeanceId)] = oturumType;
    }
    return true;
}

std::optional<std::string> ClassicQr::GetProperty(std::int32_t val) const { return PropertyIfValid(val); }

// Worked out from the exam type without asking IsValidQr, so it has a value even before a parse.
std::optional<bool> ClassicQr::IsTest() const { return IsClassicTestType(examType); }

}  // namespace quembry::QRCOde
