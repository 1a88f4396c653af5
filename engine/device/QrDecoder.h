#pragma once

#include "engine/device/Texture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct QrPoint {
    float x = 0;
    float y = 0;
};

// What the decoder found in one picture. For a QR code `resultPoints` holds the three
// finder-pattern centres in the order bottom-left, top-left, top-right; for any other
// barcode format it holds the symbol's four corners. Pixel coordinates, origin top-left.
struct QrDecodeResult {
    std::string text;
    std::string format;  // the barcode format's name, "QRCode" for a QR code
    bool isQrCode = false;
    std::vector<QrPoint> resultPoints;
};

// Decodes one barcode from an RGBA picture (4 bytes a pixel, top row first).
class QrDecoder {
public:
    bool tryRotate = true;
    bool tryHarder = false;
    // Readers that keep QR codes only set this: the other formats' searches (PDF417 and the
    // linear codes above all) cost more than the QR search itself on a noisy frame.
    bool qrCodesOnly = false;

    std::optional<QrDecodeResult> Decode(const Texture& texture) const;
    // `rgba` holds width * height * 4 bytes.
    std::optional<QrDecodeResult> Decode(const std::uint8_t* rgba, int width, int height) const;
};

}  // namespace Engine
