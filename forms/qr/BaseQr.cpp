/*
 * Recognises a form code by its length and delegates to the matching family. ParseQrText builds an
 * FmtQr for 28 characters and a ClassicQr for other lengths above 5, and the queries below forward
 * to whichever one is set. Parsing must therefore come first; before it the queries give no value,
 * 0 or false.
 */
#include "forms/qr/BaseQr.h"

#include "forms/qr/ClassicQr.h"
#include "forms/qr/FmtQr.h"
#include "forms/qr/QrFactory.h"
#include "forms/qr/QrText.h"
#include "forms/qr/QrUtils.h"

namespace quembry::QRCOde {

std::shared_ptr<BaseQr> BaseQr::FromText(const std::string& text) { return MakeQrFromText<BaseQr>(text); }

std::shared_ptr<BaseQr> BaseQr::FromDecoderResult(const Engine::QrDecodeResult& result) {
    return MakeQrFromDecoderResult<BaseQr>(result);
}

std::shared_ptr<BaseQr> BaseQr::FromTexture(const Engine::Texture& texture) {
    return MakeQrFromTexture<BaseQr>(texture, true);
}

bool BaseQr::IsValidQr() const {
    // ParseQrText can accept a 28-character piece that is not numeric; this check then keeps its
    // properties from being read.
    return !_qrCode.empty() && isNumeric && _qrCode.size() >= 6 && _qrCode.size() <= 28;
}

bool BaseQr::ParseQrText(const std::optional<std::string>& qrText) {
    _fmtQr.reset();
    _classicQr.reset();
    if (!qrText || qrText->empty()) {
        _qrCode.clear();
        _qrInfo.reset();
        return true;
    }
    const std::string piece = LastQrPiece(*qrText);
    isNumeric = IsNumericQr(piece);
    if (piece.size() <= 5) return false;
    _qrCode = piece;
    if (_qrCode.size() == 28) {
        _fmtQr = FmtQr::FromText(_qrCode);
        return true;
    }
    _classicQr = ClassicQr::FromText(_qrCode);
    // The classic family can refuse a code, and that refusal becomes the result of this parse.
    return _classicQr != nullptr;
}

std::optional<std::string> BaseQr::GetProperty(std::int32_t val) const {
    if (!IsValidQr()) return std::nullopt;
    if (_fmtQr) return _fmtQr->GetProperty(val);
    if (_classicQr) return _classicQr->GetProperty(val);
    return std::nullopt;
}

std::optional<bool> BaseQr::IsTest() const {
    if (_fmtQr) {
        if (auto v = _fmtQr->IsTest()) return v;
    }
    if (_classicQr) return _classicQr->IsTest();
    return std::nullopt;
}

bool BaseQr::IsStudentForm() const {
    // A classic code leaves _fmtQr null and so gives false; otherwise the student id must be a
    // number other than 0.
    if (!_fmtQr || !_fmtQr->IsValidQr()) return false;
    const auto id = QrUtils::GetInt(_fmtQr->GetProperty(QrProperty::StudentDbId));
    return id.has_value() && *id != 0;
}

std::int32_t BaseQr::ExamType() const {
    std::optional<std::string> text;
    if (_fmtQr) {
        text = _fmtQr->GetProperty(QrProperty::ExamType);
    } else if (_classicQr) {
        text = _classicQr->GetProperty(QrProperty::ExamType);
    }
    // 0 stands for both a missing and an unreadable exam type.
    return QrUtils::GetInt(text).value_or(0);
}

std::optional<std::string> BaseQr::Establishment() const {
    if (_fmtQr) {
        if (auto v = _fmtQr->GetProperty(QrProperty::Establishment)) return v;
    }
    if (_classicQr) return _classicQr->GetProperty(QrProperty::Establishment);
    return std::nullopt;
}

bool BaseQr::IsGeneralOptic() const {
    if (_fmtQr) return QrUtils::isFmtGeneralOptic(_qrCode);
    if (_classicQr) return _classicQr->IsShortQr();
    return false;
}

}  // namespace quembry::QRCOde
