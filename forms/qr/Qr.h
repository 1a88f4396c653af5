#pragma once

#include "forms/qr/AbsQr.h"

#include <memory>

namespace quembry::QRCOde {

// A code that only decodes a picture; it has no properties.
class Qr : public AbsQr {
public:
    static std::shared_ptr<Qr> FromTexture(const Engine::Texture& texture);

    bool ParseQrText(const std::optional<std::string>& qrText) override;
    std::optional<std::string> GetProperty(std::int32_t val) const override;
    using AbsQr::GetProperty;
};

}  // namespace quembry::QRCOde
