#pragma once

#include "engine/device/QrDecoder.h"
#include "engine/device/Texture.h"

#include <memory>
#include <string>

namespace quembry::QRCOde {

// The three ways of building a code object; a null pointer is a failed construction.
template <class T>
std::shared_ptr<T> MakeQrFromText(const std::string& text) {
    auto qr = std::make_shared<T>();
    if (!text.empty() && !qr->ParseQrText(text)) return nullptr;
    return qr;
}

template <class T>
std::shared_ptr<T> MakeQrFromDecoderResult(const Engine::QrDecodeResult& result) {
    auto qr = std::make_shared<T>();
    qr->qrDecoderResult = result;
    if (!result.text.empty() && !qr->ParseQrText(result.text)) return nullptr;
    return qr;
}

// `T::SetQrByTexture` parses the decoded text itself where its kind needs it (FmtQr); the
// others are parsed here.
template <class T>
std::shared_ptr<T> MakeQrFromTexture(const Engine::Texture& texture, bool parseHere) {
    auto qr = std::make_shared<T>();
    if (qr->SetQrByTexture(texture) && parseHere && !qr->ParseQrText(qr->QrInfo())) return nullptr;
    return qr;
}

}  // namespace quembry::QRCOde
