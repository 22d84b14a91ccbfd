#pragma once
// The numbers the settings screen shows and stores: the chat-speed slider's scale and the labels
// with one decimal.
#include <string>

namespace vantor::ui::settings {

// The top of the chat-speed slider. Its top position stores the fastest speed
// (Define::MAX_GAME_SPEED) and is labelled "5.0".
inline constexpr float MAX_CHAT_SCROLL_SPEED_FOR_UI = 5.0f;

// Where the slider sits for a stored speed: at the top for 5 or more, else at the speed.
float SpeedSliderPosition(float storedSpeed);
// The speed a slider position stores: the fastest speed at the top, never below the minimum.
float StoredSpeedForSliderPosition(float position);
// The label of a stored speed: capped at the slider's top, one decimal.
std::string SpeedLabel(float storedSpeed);
// One decimal, the tie rounded away from zero on the value as written to four decimals
// (0.45 -> "0.5", 0.25 -> "0.3", 1.04 -> "1.0"); a float slider value of 0.45 is really
// 0.4499999, and the player expects the rounding of what the slider says.
std::string OneDecimal(float value);

}  // namespace vantor::ui::settings
