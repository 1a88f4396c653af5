/*
 * Fills a CameraDevice with a frame mailbox and posts pushed pictures into it; the Texture
 * overload of Push ends in the cv::Mat one, which checks the pixel type and posts a clone.
 */
#include "engine/device/TestFeed.h"

#include "engine/device/FrameMailbox.h"

#include <memory>
#include <utility>

namespace Engine {

TestFeed::TestFeed(std::string name, bool isFrontFacing) {
    _device.name = std::move(name);
    _device.isFrontFacing = isFrontFacing;
    _device.kind = CameraKind::TestFeed;
    _device.feed = std::make_shared<FrameMailbox>();
}

bool TestFeed::Push(const cv::Mat& rgba) {
    if (rgba.empty() || rgba.type() != CV_8UC4) {
        return false;
    }
    _device.feed->Post(rgba.clone());
    return true;
}

bool TestFeed::Push(const Texture& texture) {
    if (texture.IsEmpty() || texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4) {
        return false;
    }
    // The Mat borrows the texture's pixels without copying, and the const_cast is never written
    // through; the clone made by the other overload is what outlives this call.
    cv::Mat view(texture.height, texture.width, CV_8UC4, const_cast<std::uint8_t*>(texture.pixels.data()));
    return Push(view);
}

}  // namespace Engine
