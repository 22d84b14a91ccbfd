#pragma once
// The language strings of the settings screen's comfort options.
namespace vantor::ui::settings::text {

inline constexpr int ACCESSIBILITY = 120;
inline constexpr int TEXT_SIZE = 121;
inline constexpr int READING_MODE = 122;
inline constexpr int REDUCED_MOTION = 123;
inline constexpr int READ_ALOUD = 124;
inline constexpr int HIGH_CONTRAST = 125;
inline constexpr int SOUND_CAPTIONS = 126;
inline constexpr int OPTION_ON = 127;
inline constexpr int OPTION_OFF = 128;
inline constexpr int PERCENT = 129;  // "{0}": a number ("{0}%", "%{0}", "{0} %")

}  // namespace vantor::ui::settings::text
