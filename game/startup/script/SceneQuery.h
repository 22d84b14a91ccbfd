#pragma once
// What the scripted player reads off the running game: the visible nodes with their rectangles in
// script coordinates (canvas units from the top left, y downwards), the open panels, the popup,
// the chat's state, and the JSON dump of all of it.
#include <string>
#include <vector>

#include "engine/node/Geometry.h"
#include "engine/node/Node.h"

class AppMain;

namespace vantor::script {

struct VisibleNode {
  const engine::Node* node = nullptr;
  std::string path;
  engine::Rect rect;  // x, y = top left corner; y downwards
  std::string text;
  std::string sprite;
  bool pressable = false;
};

// Every visible node of the canvas, in drawing order.
std::vector<VisibleNode> VisibleNodes(AppMain& app);
// The names of the open panels and story scenes.
std::vector<std::string> OpenPanels(AppMain& app);
bool PopupShowing();
// The chat waits at a choice whose buttons can be pressed.
bool ChatAtChoice(AppMain& app);
// The chat runs nothing: paused, ended, or waiting for input.
bool ChatIdle(AppMain& app);
// The play history is open on the chapter being read and ends with what the chat shows.
bool HistoryShowsChat(AppMain& app);
// The choice buttons on screen, top first, as script rectangles.
std::vector<engine::Rect> ChoiceButtons(AppMain& app);
// The dump: screen, tab, panels, popup, chat and nodes.
std::string DumpJson(AppMain& app);

}  // namespace vantor::script
