/*
 * Takes a fresh frame from the renderer and encodes it with stb, whose implementation is compiled
 * here and must not be defined in a second source file.
 */
#include "engine/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/Renderer.h"

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // The cast keeps the product out of int range limits; 1920 x 1080 needs 8294400 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no pixels to write";
        return false;
    }
    std::error_code ec;
    // This overload reports through ec instead of throwing; a folder that could not be made shows
    // up as a failed write below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::filesystem::path& file, std::string& error) {
    Renderer* renderer = Renderer::Find();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!renderer || !renderer->CaptureFrame(rgba, w, h)) {
        error = "nothing is rendered (headless run or no renderer)";
        return false;
    }
    return WritePng(file, w, h, rgba, error);
}

}  // namespace engine
