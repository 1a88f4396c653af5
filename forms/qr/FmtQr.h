#pragma once

#include "forms/qr/BaseQr.h"

namespace quembry::QRCOde {

// The FMT code of exactly 28 digits: institution (0-2), exam type (3-4), exam id (5-13),
// student (14-20), optic type (21-23), booklet (24), sitting (25-26), spare digit (27).
class FmtQr : public BaseQr {
public:
    static constexpr const char* EmptyQr = "0000000000000000000000000000";

    static std::shared_ptr<FmtQr> FromText(const std::string& text);
    static std::shared_ptr<FmtQr> FromDecoderResult(const Engine::QrDecodeResult& result);
    static std::shared_ptr<FmtQr> FromTexture(const Engine::Texture& texture);

    bool IsValidQr() const override;
    bool SetQrByTexture(const Engine::Texture& texture) override;
    // Never fails: an unusable text gives the code `EmptyQr`, which is invalid.
    bool ParseQrText(const std::optional<std::string>& qrText) override;
    std::optional<std::string> GetProperty(std::int32_t val) const override;
    using AbsQr::GetProperty;
    bool IsStudentForm() const override;

    // None when the exam type does not parse; else true for exam types 1 to 5 and 21.
    std::optional<bool> IsTest() const override;
    std::optional<std::int32_t> ExamType() const;
};

}  // namespace quembry::QRCOde
