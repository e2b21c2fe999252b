#include "engine/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <ctime>

#include "engine/gl/Renderer.h"
#include "engine/storage/Prefs.h"

namespace engine::gl {

namespace {

// `rgba` holds its rows bottom first when `bottomUp` (as the GL reads them): the encoder walks
// them backwards, which writes the same file as the rows turned over would.
bool WriteRows(const std::filesystem::path& path, int width, int height, const uint8_t* rgba,
               bool bottomUp) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    const bool written = stbi_write_png(path.string().c_str(), width, height, 4, rgba, width * 4);
    stbi_flip_vertically_on_write(0);
    if (!written) {
        std::fprintf(stderr, "hivestack: cannot write the screenshot %s\n", path.string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba) {
    return WriteRows(path, width, height, rgba.data(), false);
}

bool SaveScreenshot(const std::filesystem::path& path) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || renderer->Target().Width() == 0) {
        std::fprintf(stderr, "hivestack: no frame to save as %s\n", path.string().c_str());
        return false;
    }
    // One copy of the frame, read as the GL keeps it and made opaque in place: turning it over
    // would take a second.
    FrameTarget& target = renderer->Target();
    const PixelRect all{0, 0, target.Width(), target.Height()};
    std::vector<uint8_t> rgba;
    target.ReadBox(all, rgba);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return WriteRows(path, all.width, all.height, rgba.data(), true);
}

std::filesystem::path NextScreenshotPath() {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path folder = DefaultDataFolder() / "screenshots";
    std::filesystem::path path = folder / (std::string("hivestack-") + stamp + ".png");
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = folder / (std::string("hivestack-") + stamp + "-" + std::to_string(n) + ".png");
    return path;
}

}  // namespace engine::gl
