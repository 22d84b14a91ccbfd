#include "artgen/Motifs.h"

#include <map>
#include <string>

namespace artgen {

MotifFn FindMotif(std::string_view name) {
  static const std::map<std::string, MotifFn, std::less<>> motifs{
      {"skyline", DrawSkyline},      {"rain", DrawRain},
      {"sea", DrawSea},              {"room", DrawRoom},
      {"hills", DrawHills},          {"dream", DrawDream},
      {"shatter", DrawShatter},      {"title", DrawTitle},
      {"cover", DrawCover},          {"error", DrawError},
      {"bust", DrawBust},            {"avatar", DrawAvatar},
      {"figure", DrawFigure},        {"monologue", DrawMonologue},
      {"wallpaper", DrawWallpaper},  {"lockthumb", DrawLockThumb},
      {"medal", DrawMedal},          {"locked", DrawLocked},
      {"relic", DrawRelic},          {"banner", DrawBanner},
      {"badge", DrawBadge},          {"glyph", DrawGlyphIcon},
      {"ticket", DrawTicketIcon},    {"bubble_left", DrawBubbleLeft},
      {"bubble_right", DrawBubbleRight}, {"bubble_center", DrawBubbleCenter},
      {"nametag", DrawNameTag},      {"choice_button", DrawChoiceButton},
      {"panel", DrawPanel},          {"popup_panel", DrawPopupPanel},
      {"pill", DrawPill},            {"knob", DrawKnob},
  };
  auto it = motifs.find(name);
  return it == motifs.end() ? nullptr : it->second;
}

}  // namespace artgen
