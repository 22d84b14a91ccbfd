/*
 * Turns a motif's name into the function that draws it. One table built inside the lookup pairs
 * each name with a function declared in the header, and the caller gets back a plain pointer to
 * call with its canvas and context. A new motif needs both a declaration and an entry here,
 * because a function left out of the table can't be found by name.
 */
#include "artgen/Motifs.h"

#include <map>
#include <string>

namespace artgen {

MotifFn FindMotif(std::string_view name) {
  // Built once, on the first call. std::less<> lets find compare a string_view with the keys
  // without building a std::string. Keys must be unique: a repeated one is dropped without an
  // error.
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
      {"lighthouse", DrawLighthouse}, {"harbour", DrawHarbour},
      {"island", DrawIsland},        {"reef", DrawReef},
      {"typhoon", DrawTyphoon},      {"policebox", DrawPoliceBox},
      {"house", DrawHouse},          {"cafe", DrawCafe},
      {"lamproom", DrawLampRoom},    {"stairs", DrawStairs},
      {"gallery", DrawGallery},      {"lap", DrawLap},
      {"lampwindow", DrawLampWindow}, {"tidetable", DrawTideTableMotif},
      {"fusebox", DrawFuseBox},      {"wires", DrawWires},
      {"bread", DrawBread},          {"card", DrawBusinessCard},
      {"logsheet", DrawLogSheet},    {"logbook", DrawLogBook},
      {"forecast", DrawForecast},    {"ferryticket", DrawFerryTicket},
      {"brasskey", DrawBrassKey},    {"phone", DrawPhoneMotif},
      {"selfie", DrawSelfie},
  };
  // The match is exact and case-sensitive, so "Rain" finds nothing.
  auto it = motifs.find(name);
  return it == motifs.end() ? nullptr : it->second;
}

}  // namespace artgen
