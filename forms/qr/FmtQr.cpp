/*
 * Slices a 28-character code into fixed fields and answers questions from them. Text of another
 * length is not refused: the code becomes EmptyQr, which IsValidQr rejects, so property lookups
 * then give no value. The exam type, student and test queries all pass through that check.
 */
#include "forms/qr/FmtQr.h"

#include "forms/qr/FormsLog.h"
#include "forms/qr/QrFactory.h"
#include "forms/qr/QrText.h"
#include "forms/qr/QrUtils.h"

#include <array>

namespace quembry::QRCOde {
namespace {

struct FieldSpan {
    QrProperty key;
    std::size_t start;
    std::size_t length;
};

// The spans follow one another without gaps and add up to 3 + 2 + 9 + 7 + 3 + 1 + 2 + 1 = 28, the
// only length ParseQrText cuts.
constexpr std::array<FieldSpan, 8> kFields{{
    {QrProperty::Establishment, 0, 3},
    {QrProperty::ExamType, 3, 2},
    {QrProperty::ExamId, 5, 9},
    {QrProperty::StudentDbId, 14, 7},
    {QrProperty::OpticType, 21, 3},
    {QrProperty::BookletId, 24, 1},
    {QrProperty::SeanceId, 25, 2},
    {QrProperty::Joker, 27, 1},
}};

}  // namespace

std::shared_ptr<FmtQr> FmtQr::FromText(const std::string& text) { return MakeQrFromText<FmtQr>(text); }

std::shared_ptr<FmtQr> FmtQr::FromDecoderResult(const Engine::QrDecodeResult& result) {
    return MakeQrFromDecoderResult<FmtQr>(result);
}

std::shared_ptr<FmtQr> FmtQr::FromTexture(const Engine::Texture& texture) {
    return MakeQrFromTexture<FmtQr>(texture, false);
}

bool FmtQr::IsValidQr() const { return !_qrCode.empty() && isNumeric && _qrCode != EmptyQr; }

bool FmtQr::SetQrByTexture(const Engine::Texture& texture) {
    const bool found = AbsQr::SetQrByTexture(texture);
    // The base call stores just the decoded text, so the fields are cut here. The result says that
    // a QR code was found, not that it has 28 characters; IsValidQr tells that.
    if (found) ParseQrText(_qrInfo);
    return found;
}

bool FmtQr::ParseQrText(const std::optional<std::string>& qrText) {
    if (!qrText || qrText->empty()) {
        _qrCode = EmptyQr;
        _qrInfo.reset();
        return true;
    }
    const std::string piece = LastQrPiece(*qrText);
    isNumeric = IsNumericQr(piece);
    qrProperties.clear();
    if (piece.size() == 28) {
        _qrCode = piece;
        for (const auto& f : kFields) {
            qrProperties[static_cast<std::int32_t>(f.key)] = piece.substr(f.start, f.length);
        }
    } else {
        _qrCode = EmptyQr;
    }
    Forms::FormsLog(Forms::LogLevel::Info, "QR", _qrCode);
    return true;
}

std::optional<std::string> FmtQr::GetProperty(std::int32_t val) const { return PropertyIfValid(val); }

bool FmtQr::IsStudentForm() const {
    if (!IsValidQr()) return false;
    const auto id = QrUtils::GetInt(GetProperty(QrProperty::StudentDbId));
    // An id of 0 counts as no student.
    return id.has_value() && *id != 0;
}

std::optional<std::int32_t> FmtQr::ExamType() const { return QrUtils::GetInt(GetProperty(QrProperty::ExamType)); }

std::optional<bool> FmtQr::IsTest() const {
    const auto type = ExamType();
    if (!type) return std::nullopt;
    // Types 1 to 5 and 21 are tests, so 5 gives true and 6 false; without a readable type the
    // answer stays unset.
    return (*type >= 1 && *type <= 5) || *type == 21;
}

}  // namespace quembry::QRCOde
