#pragma once

#include "forms/qr/BaseQr.h"

namespace quembry::QRCOde {

// The classic code of 6 or 14 digits: institution (0-2), exam type (3), exam id (4-10),
// then booklet (11) and sitting (12-13), or on test codes optic type (11-12) and a last
// digit (13). A 6-digit code is short and stands for a general optic form.
class ClassicQr : public BaseQr {
public:
    static std::shared_ptr<ClassicQr> FromText(const std::string& text);
    static std::shared_ptr<ClassicQr> FromDecoderResult(const Engine::QrDecodeResult& result);
    static std::shared_ptr<ClassicQr> FromTexture(const Engine::Texture& texture);

    std::string kurumID;
    std::string examType;
    std::string examID;
    std::string bookletId;
    std::string oturumType;
    std::string denemeId;
    std::string sonRakam;
    std::string opticType;
    bool isTest = false;

    bool IsValidQr() const override;
    bool ParseQrText(const std::optional<std::string>& qrText) override;
    std::optional<std::string> GetProperty(std::int32_t val) const override;
    using AbsQr::GetProperty;
    // Always has a value.
    std::optional<bool> IsTest() const override;

    bool IsShortQr() const { return _isShortQr; }

private:
    bool _isShortQr = false;
};

}  // namespace quembry::QRCOde
