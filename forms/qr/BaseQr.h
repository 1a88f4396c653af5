#pragma once

#include "forms/qr/AbsQr.h"

#include <memory>
#include <optional>
#include <string>

namespace quembry::QRCOde {

class ClassicQr;
class FmtQr;

// A form code of either family; after a successful parse of a code longer than 5
// characters exactly one of `fmtQr()` and `classicQr()` is set.
class BaseQr : public AbsQr {
public:
    // Null when the text's last piece has 5 or fewer characters or is a classic code of 7 to
    // 13 characters: the picture then shows no form code.
    static std::shared_ptr<BaseQr> FromText(const std::string& text);
    static std::shared_ptr<BaseQr> FromDecoderResult(const Engine::QrDecodeResult& result);
    static std::shared_ptr<BaseQr> FromTexture(const Engine::Texture& texture);

    bool IsValidQr() const override;
    bool ParseQrText(const std::optional<std::string>& qrText) override;
    std::optional<std::string> GetProperty(std::int32_t val) const override;
    using AbsQr::GetProperty;

    virtual std::optional<bool> IsTest() const;
    virtual bool IsStudentForm() const;

    bool IsFmt() const { return _qrCode.size() == 28; }
    std::int32_t ExamType() const;
    std::optional<std::string> Establishment() const;
    bool IsGeneralOptic() const;

    const std::shared_ptr<FmtQr>& fmtQr() const { return _fmtQr; }
    const std::shared_ptr<ClassicQr>& classicQr() const { return _classicQr; }

private:
    std::shared_ptr<FmtQr> _fmtQr;
    std::shared_ptr<ClassicQr> _classicQr;
};

}  // namespace quembry::QRCOde
