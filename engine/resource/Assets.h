#pragma once
// The plain assets Resources::Load hands out besides sprites and atlases. Each names the file
// it came from; the module that uses it (text, audio, video, tables) reads the file its own way.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A font file ("Fonts/<name>" -> .ttf, .otf or .ttc), for the text system to open.
struct FontAsset {
  std::string resourcePath;
  std::string file;
};

// A sound file ("Sounds/<id>" -> .ogg, .wav, .flac or .mp3), decoded by the audio module.
struct AudioClip {
  std::string resourcePath;
  std::string file;
};

// A video file ("Video/<name>", "Animation_Clips/<name>" -> .webm, .mp4 or .mkv), for the clip player.
struct VideoClip {
  std::string resourcePath;
  std::string file;
};

// A data file read whole: .bytes tables, .json and .txt texts.
struct TextAsset {
  std::string resourcePath;
  std::string file;
  std::vector<uint8_t> bytes;
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

}  // namespace engine
