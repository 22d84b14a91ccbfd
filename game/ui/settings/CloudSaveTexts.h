#pragma once
// The language strings of the cloud-save dialogues and the language change.
namespace vantor::ui::settings::text {

inline constexpr int OK = 22;
inline constexpr int CANCEL = 23;
inline constexpr int WAITING = 27;
inline constexpr int SAVE_CONFIRM = 39;
inline constexpr int SAVE_DONE = 40;
inline constexpr int SAVE_FAILED = 41;  // "{0}": the reason
inline constexpr int LOAD_CONFIRM = 42;
inline constexpr int LOAD_DONE = 43;
inline constexpr int LANGUAGE_CONFIRM = 44;
inline constexpr int LOAD_FAILED = 45;  // "{0}": the reason
inline constexpr int SEND_MAIL = 35;

}  // namespace vantor::ui::settings::text
