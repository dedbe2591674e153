// Makes the game's music loop (tools/synth/Music.h) as assets/audio/music.wav: 16-bit mono
// at a low rate. Deterministic: the same build writes the same bytes, and a test compares
// the committed file with what this writes.
//   synth_music [FOLDER]   (default: assets/audio)
#include <filesystem>
#include <iostream>
#include <system_error>

#include "tools/synth/Music.h"
#include "tools/synth/Wav.h"

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "assets/audio";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto path = folder / "music.wav";
    if (!synth::WriteWav(path, synth::MakeMusic(), synth::kMusicRate)) {
        std::cerr << "synth_music: cannot write " << path.string() << "\n";
        return 1;
    }
    std::cout << "wrote " << path.string() << "\n";
    return 0;
}
