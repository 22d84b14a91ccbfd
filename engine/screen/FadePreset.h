#pragma once
// Fade presets: the authored settings a fade is chosen by. One JSON file per preset in the
// content's "Transition Data" folder, {"time": 0.5, "color": "#000000FF"}; a preset is chosen
// by its index in the folder's files sorted by name ("0_FadeBlack.json" is preset 0).
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/RenderDevice.h"

namespace engine::screen {

struct FadePreset {
  std::string name;       // the file stem
  float time = 1.0f;      // fade duration in seconds
  Color color{0, 0, 0, 255};
};

class FadePresetList {
 public:
  // The resource folder of the presets.
  static constexpr const char* kFolder = "Transition Data";

  // Parses one preset file's text; sourceName names it in errors.
  static Result<FadePreset> Parse(const std::string& text, const std::string& name, const std::string& sourceName);
  // Reads every *.json of a folder (a file path), in name order. Any bad file is an error.
  static Result<FadePresetList> LoadFolder(const std::string& folder);

  void Add(FadePreset preset) { presets_.push_back(std::move(preset)); }
  size_t Count() const { return presets_.size(); }
  bool Empty() const { return presets_.empty(); }
  // Preset id, or preset 0 when id is outside the list. The list must not be empty.
  const FadePreset& At(int id) const;
  const std::vector<FadePreset>& All() const { return presets_; }

 private:
  std::vector<FadePreset> presets_;
};

// "#RRGGBB" or "#RRGGBBAA" (hex digits in either case).
Result<Color> ParseHexColor(const std::string& text);

}  // namespace engine::screen
