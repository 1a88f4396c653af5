/*
 * Turns picture files and raw RGBA pixel buffers into SDL textures and keeps them for later calls.
 * Sprites are keyed by name and stay until the cache is destroyed; uploads are keyed by the
 * address of their source, and EndFrame drops them once the source has no shared owner. The cache
 * owns every texture it returns, so callers must not destroy one. Destroy the cache before its
 * renderer, because SDL frees a renderer's textures with it.
 */
#include "engine/render/TextureCache.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Engine {

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path resourcesDir)
    : _renderer(renderer), _dir(std::move(resourcesDir)) {}

TextureCache::~TextureCache() {
    for (auto& [name, texture] : _sprites) SDL_DestroyTexture(texture);
    for (auto& [key, upload] : _uploads) SDL_DestroyTexture(upload.texture);
}

SDL_Texture* TextureCache::Sprite(const std::string& name) {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Sprites are pictures of the resource folder and nothing outside it.
    bool inside = !name.empty() && name.find("..") == std::string::npos && !std::filesystem::path(name).is_absolute();
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
        auto file = _dir / (name + ext);
        std::error_code ec;
        if (!inside || !std::filesystem::is_regular_file(file, ec)) continue;
        cv::Mat picture = cv::imread(file.string(), cv::IMREAD_UNCHANGED);
        // A file that cannot be decoded counts as missing, and the next extension is tried.
        if (picture.empty()) continue;
        cv::Mat rgba;
        if (picture.channels() == 4) cv::cvtColor(picture, rgba, cv::COLOR_BGRA2RGBA);
        else if (picture.channels() == 3) cv::cvtColor(picture, rgba, cv::COLOR_BGR2RGBA);
        else cv::cvtColor(picture, rgba, cv::COLOR_GRAY2RGBA);
        texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, rgba.cols, rgba.rows);
        if (texture) {
            // The pitch is the Mat's row length in bytes.
            SDL_UpdateTexture(texture, nullptr, rgba.data, static_cast<int>(rgba.step));
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        break;
    }
    // A null result is stored too, so a picture added later under this name is not picked up.
    _sprites[name] = texture;
    return texture;
}

SDL_Texture* TextureCache::Upload(const std::shared_ptr<Texture>& source) {
    // Four bytes per pixel: a 2x3 image needs at least 24. Widening the width first keeps the
    // product out of int range limits.
    if (!source || source->IsEmpty() ||
        source->pixels.size() < static_cast<std::size_t>(source->width) * source->height * 4)
        return nullptr;
    Upload_& upload = _uploads[source.get()];
    // A new Texture may get the address of a freed one, so the key alone does not prove identity.
    if (upload.source.lock() != source) {
        SDL_DestroyTexture(upload.texture);
        upload = {source, nullptr, 0, 0, 0};
    }
    if (!upload.texture || upload.width != source->width || upload.height != source->height) {
        SDL_DestroyTexture(upload.texture);
        upload.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                           source->width, source->height);
        if (!upload.texture) return nullptr;
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        upload.width = source->width;
        upload.height = source->height;
        // A version that differs from the source forces the upload below; a new texture has no
        // defined content.
        upload.version = source->version + 1;
    }
    if (upload.version != source->version) {
        SDL_UpdateTexture(upload.texture, nullptr, source->pixels.data(), source->width * 4);
        upload.version = source->version;
    }
    return upload.texture;
}

void TextureCache::EndFrame() {
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
