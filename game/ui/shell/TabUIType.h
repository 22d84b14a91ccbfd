#pragma once
// The five tabs of the game screen; the numbers are also their left-to-right order.
#include <optional>
#include <string_view>

namespace vantor::ui {

enum class TabUIType { Achievement = 0, History = 1, Chat = 2, CharacterList = 3, Timeline = 4 };

inline constexpr int kTabCount = 5;

// "Achievement", "History", "Chat", "CharacterList", "Timeline": the names the shell's tab buttons
// carry and the scripted player dumps.
constexpr std::string_view TabUITypeName(TabUIType type) {
  switch (type) {
    case TabUIType::Achievement: return "Achievement";
    case TabUIType::History: return "History";
    case TabUIType::Chat: return "Chat";
    case TabUIType::CharacterList: return "CharacterList";
    case TabUIType::Timeline: return "Timeline";
  }
  return "";
}

inline std::optional<TabUIType> TabUITypeFromName(std::string_view name) {
  for (int i = 0; i < kTabCount; ++i) {
    const auto type = static_cast<TabUIType>(i);
    if (TabUITypeName(type) == name) return type;
  }
  return std::nullopt;
}

}  // namespace vantor::ui
