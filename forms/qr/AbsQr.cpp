/*
 * Decodes a picture into raw QR text and offers derived codes a guarded property lookup. The
 * decoded text lands in _qrInfo, while cutting it into _qrCode and qrProperties is left to
 * ParseQrText.
 */
#include "forms/qr/AbsQr.h"

#include "forms/qr/FormsLog.h"

namespace quembry::QRCOde {

bool AbsQr::SetQrByTexture(const Engine::Texture& texture) {
    qrDecoderResult.reset();
    _qrCode.clear();
    // Built on the first call and shared by the later ones.
    static const Engine::QrDecoder decoder = [] {
        Engine::QrDecoder d;
        d.qrCodesOnly = true;
        return d;
    }();
    auto result = decoder.Decode(texture);
    if (result && result->isQrCode) {
        auto parsed = QrResult::FromDecoderResult(*result);
        if (parsed) {
            _qrInfo = result->text;
            Forms::FormsLog(Forms::LogLevel::Error, "QR", "CODE: " + result->text);
            _qrResult = std::move(parsed);
            qrDecoderResult = std::move(result);
            return true;
        }
    }
    qrDecoderResult.reset();
    _qrCode.clear();
    _qrInfo.reset();
    return false;
}

std::optional<std::string> AbsQr::PropertyIfValid(std::int32_t val) const {
    // The check is virtual, so a derived kind applies its own validity rule.
    if (!IsValidQr()) return std::nullopt;
    const auto it = qrProperties.find(val);
    if (it == qrProperties.end()) return std::nullopt;
    return it->second;
}

}  // namespace quembry::QRCOde
