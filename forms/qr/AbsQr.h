#pragma once

#include "engine/device/QrDecoder.h"
#include "engine/device/Texture.h"
#include "forms/qr/QrProperty.h"
#include "forms/qr/QrResult.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quembry::QRCOde {

class QrUtils;

// The base of every form code: the decoded text, the code cut from it and its properties.
class AbsQr {
public:
    AbsQr() = default;
    AbsQr(const AbsQr&) = default;
    AbsQr& operator=(const AbsQr&) = default;
    virtual ~AbsQr() = default;

    std::map<std::int32_t, std::string> qrProperties;
    bool isNumeric = false;
    std::optional<Engine::QrDecodeResult> qrDecoderResult;

    virtual bool IsValidQr() const { return _isValidQr; }
    void SetIsValidQr(bool value) { _isValidQr = value; }

    // Decodes the picture once (rotation on, try-harder off). True when a QR code was found
    // and its text could be cut; every other outcome clears the decoder result and the code.
    virtual bool SetQrByTexture(const Engine::Texture& texture);
    // False when the text cannot be a code of this kind (the construction then fails).
    virtual bool ParseQrText(const std::optional<std::string>& qrText) = 0;
    virtual std::optional<std::string> GetProperty(std::int32_t val) const = 0;
    std::optional<std::string> GetProperty(QrProperty val) const { return GetProperty(static_cast<std::int32_t>(val)); }

    const std::string& QrCode() const { return _qrCode; }
    const std::optional<std::string>& QrInfo() const { return _qrInfo; }
    const std::optional<QrResult>& qrResult() const { return _qrResult; }

protected:
    friend class QrUtils;

    // The property if the code is valid and holds the key.
    std::optional<std::string> PropertyIfValid(std::int32_t val) const;

    std::string _qrCode;
    std::optional<std::string> _qrInfo;
    std::optional<QrResult> _qrResult;
    bool _isValidQr = false;
};

}  // namespace quembry::QRCOde
