#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (rows from the top) as a PNG. On failure returns false and sets error.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// Renders the current state once more and writes it as a PNG (windowed runs only).
bool WriteScreenshot(const std::filesystem::path& file, std::string& error);

}  // namespace engine
