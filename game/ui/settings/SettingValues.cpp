/*
 * Maps the stored chat speed to the slider's scale and back, and builds the one-decimal labels;
 * every speed from 5 up shares the slider's top position.
 */
#include "game/ui/settings/SettingValues.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/config/Define.h"
#include "game/progress/OptionSetting.h"

namespace vantor::ui::settings {

float SpeedSliderPosition(float storedSpeed) {
  return storedSpeed >= MAX_CHAT_SCROLL_SPEED_FOR_UI ? MAX_CHAT_SCROLL_SPEED_FOR_UI : storedSpeed;
}

float StoredSpeedForSliderPosition(float position) {
  if (position >= MAX_CHAT_SCROLL_SPEED_FOR_UI) return static_cast<float>(vantor::global::Define::MAX_GAME_SPEED());
  return Manager::OptionSetting::ClampChatAppearingSpeed(position, Manager::OptionSetting::MIN_CHAT_APPEARING_SPEED);
}

std::string SpeedLabel(float storedSpeed) { return OneDecimal(std::min(storedSpeed, MAX_CHAT_SCROLL_SPEED_FOR_UI)); }

std::string OneDecimal(float value) {
  if (!std::isfinite(value)) return "0.0";
  const long long tenThousandths = std::llround(static_cast<double>(value) * 10000.0);
  const long long magnitude = std::llabs(tenThousandths);
  // Adding 500 rounds a half up on the magnitude: 0.45 gives 4500, then 5000 / 1000 = 5, so "0.5".
  const long long tenths = (magnitude + 500) / 1000;
  std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  // The sign is dropped when nothing is left after rounding: -0.04 gives "0.0", not "-0.0".
  return tenThousandths < 0 && tenths != 0 ? "-" + text : text;
}

}  // namespace vantor::ui::settings
