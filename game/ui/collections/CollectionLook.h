#pragma once
// The colours and the shared sizes of the collection tabs and their detail panels (one place,
// so the three tabs read as one family).
#include "engine/platform/RenderDevice.h"

namespace vantor::ui::collection_look {

inline constexpr engine::Color kPage{238, 234, 226, 255};        // behind the rows
inline constexpr engine::Color kCard{255, 255, 255, 255};        // a row's card
inline constexpr engine::Color kLockedCard{222, 218, 210, 255};  // a row that cannot be opened
inline constexpr engine::Color kInk{40, 40, 52, 255};            // titles and names
inline constexpr engine::Color kSoftInk{120, 116, 128, 255};     // numbers, hints, "??"
inline constexpr engine::Color kAccent{86, 118, 214, 255};       // buttons, bars
inline constexpr engine::Color kBarTrack{214, 210, 222, 255};
inline constexpr engine::Color kPanel{250, 248, 244, 255};       // a detail panel's backdrop
inline constexpr engine::Color kPanelBar{46, 52, 72, 255};       // its top bar
inline constexpr engine::Color kOnBar{255, 255, 255, 255};
inline constexpr engine::Color kDisabledOverlay{30, 30, 36, 150};

inline constexpr float kRowMargin = 36;       // left and right of a card
inline constexpr float kRowGap = 20;          // between two cards (inside the row height)
inline constexpr float kPanelBarHeight = 170;
inline constexpr float kTitleSize = 54;
inline constexpr float kBodySize = 42;
inline constexpr float kSmallSize = 34;

}  // namespace vantor::ui::collection_look
