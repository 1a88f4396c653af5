#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/device/Texture.h"

namespace Engine {

// The SDL textures behind sprites (pictures of the resource folder, named by path without
// extension) and behind the RGBA textures of raw images, uploaded again only when their
// version changes.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path resourcesDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null when no picture of that name exists (asked once per name).
    SDL_Texture* Sprite(const std::string& name);
    SDL_Texture* Upload(const std::shared_ptr<Texture>& texture);
    // Drops the uploads of textures nobody holds any more.
    void EndFrame();

private:
    struct Upload_ {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* _renderer;
    std::filesystem::path _dir;
    std::map<std::string, SDL_Texture*> _sprites;
    std::map<const Texture*, Upload_> _uploads;
};

}  // namespace Engine
