#pragma once
// The length of a sound file, read without an audio device or a mixer (the headless audio output
// plays each clip for this long).

#include <filesystem>
#include <optional>
#include <string_view>

namespace lh {

/// Seconds of sound in `file`: a WAV file through SDL, an Ogg Vorbis file from its first and last
/// pages, a FLAC file from its stream info; 0 for an MP3 file (its length is not read). Nothing, with
/// SDL's error set, when the file cannot be read as its format.
std::optional<double> ClipLength(const std::filesystem::path& file, std::string_view extension);

}  // namespace lh
