#pragma once
// Writing frames to PNG files.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::gl {

// Writes the last frame the running renderer drew; false (with a message on stderr) when there
// is no renderer or the file cannot be written.
bool SaveScreenshot(const std::filesystem::path& path);
// Writes RGBA pixels, top row first; creates the folder when missing.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<uint8_t>& rgba);
// A fresh name in the per-user data folder: screenshots/hivestack-YYYYMMDD-HHMMSS[-n].png.
std::filesystem::path NextScreenshotPath();

}  // namespace engine::gl
