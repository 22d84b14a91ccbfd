#pragma once
// The audio manager's configuration, read from AudioController/AudioController.json:
//   {"categories": [{"name": "Music_Category", "volume": 1.0}, ...],
//    "audios": [{"id": "bgm_intro", "file": "Sounds/bgm_intro.ogg", "category": "Music_Category",
//                "loop": true, "volume": 1.0}, ...]}
// "loop" (default false) and "volume" (default 1) may be left out; volumes are 0 to 1; every
// audio names a category of the list; ids and category names are unique.
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine::audio {

struct AudioCategory {
  std::string name;
  float volume = 1.0f;
};

struct AudioItem {
  std::string id;
  std::string file;  // resource file path under the content folder, with extension
  std::string category;
  bool loop = false;
  float volume = 1.0f;
};

struct AudioConfig {
  std::vector<AudioCategory> categories;
  std::vector<AudioItem> audios;

  // Parses and checks a configuration; sourceName names it in errors.
  static Result<AudioConfig> Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace engine::audio
