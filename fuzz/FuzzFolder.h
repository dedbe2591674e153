#pragma once
// A temporary folder of one fuzz run (named by target and process, removed at exit) and the
// file writes the file-reading targets feed their input through.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

struct FuzzFolder {
    explicit FuzzFolder(const std::string& target)
        : path(std::filesystem::temp_directory_path() /
               ("lanternfall-fuzz-" + target + "-" + std::to_string(::getpid()))) {
        engine::Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    const std::filesystem::path path;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
