#include "engine/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <ctime>

#include "engine/gl/Renderer.h"
#include "engine/storage/Prefs.h"

namespace engine::gl {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::fprintf(stderr, "hivestack: cannot write the screenshot %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::filesystem::path& path) {
    Renderer* renderer = Renderer::Current();
    if (!renderer || renderer->Target().Width() == 0) {
        std::fprintf(stderr, "hivestack: no frame to save as %s\n", path.string().c_str());
        return false;
    }
    FrameTarget& target = renderer->Target();
    return WritePng(path, target.Width(), target.Height(), target.ReadPixels());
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
