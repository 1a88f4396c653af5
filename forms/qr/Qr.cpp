/*
 * Builds a code from a picture without parsing its text, so even a failed decode yields an object,
 * not null.
 */
#include "forms/qr/Qr.h"

#include "forms/qr/QrFactory.h"

namespace quembry::QRCOde {

std::shared_ptr<Qr> Qr::FromTexture(const Engine::Texture& texture) { return MakeQrFromTexture<Qr>(texture, false); }

bool Qr::ParseQrText(const std::optional<std::string>&) { return true; }

std::optional<std::string> Qr::GetProperty(std::int32_t) const { return std::nullopt; }

}  // namespace quembry::QRCOde
