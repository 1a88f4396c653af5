/*
 * Decodes picture bytes with OpenCV, brings them to 8 bits and four channels in RGBA order, and
 * copies the rows into a texture.
 */
#include "engine/net/TextureDecoder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstring>

namespace Engine {

std::optional<Texture> DecodeTexture(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    cv::Mat rgba;
    try {
        // A one-row view of the caller's bytes, not a copy; imdecode only reads through it.
        const cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8UC1, const_cast<std::uint8_t*>(bytes.data()));
        cv::Mat decoded = cv::imdecode(raw, cv::IMREAD_UNCHANGED);
        if (decoded.empty()) {
            return std::nullopt;
        }
        if (decoded.depth() != CV_8U) {
            // 65535 / 257 = 255, so the 16-bit range maps exactly onto 8 bits. Other depths keep
            // their values, and convertTo saturates what does not fit.
            const double scale = decoded.depth() == CV_16U ? 1.0 / 257.0 : 1.0;
            decoded.convertTo(decoded, CV_MAKETYPE(CV_8U, decoded.channels()), scale);
        }
        switch (decoded.channels()) {
            case 1: cv::cvtColor(decoded, rgba, cv::COLOR_GRAY2RGBA); break;
            case 3: cv::cvtColor(decoded, rgba, cv::COLOR_BGR2RGBA); break;
            case 4: cv::cvtColor(decoded, rgba, cv::COLOR_BGRA2RGBA); break;
            default: return std::nullopt;
        }
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
    Texture texture;
    texture.Resize(rgba.cols, rgba.rows);
    // Going row by row spares both sides from having the same row stride.
    for (int y = 0; y < rgba.rows; ++y) {
        std::memcpy(texture.Row(y), rgba.ptr(y), static_cast<std::size_t>(rgba.cols) * 4);
    }
    return texture;
}

}  // namespace Engine
