/*
 * Lays out the offerwall page and the earned-currency alert once, then shows, hides and relabels
 * them from the wall's state. Build makes one row per offer known at that moment, and taps call
 * Complete or Dismiss on the wall. Refresh copies the state back into the nodes and must be called
 * after each change, since Build does not register it with the wall. The wall is held by reference
 * and has to outlive the screen and its buttons.
 */
#include "game/plugins/LocalOfferwallScreen.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/plugins/LocalOfferwall.h"

namespace vantor::plugin {

namespace {

using engine::Color;
using engine::Vec2;
namespace eui = engine::ui;
using Align = engine::text::TextAlignment;

constexpr Color kPage{242, 244, 250, 255};
constexpr Color kHeader{46, 132, 98, 255};
constexpr Color kRow{255, 255, 255, 255};
constexpr Color kInk{30, 34, 48, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kAction{46, 132, 98, 255};
constexpr Color kToast{30, 34, 48, 235};
constexpr float kRowHeight = 200;
constexpr float kRowGap = 28;

// A node placed by its top-left corner on its parent's top edge (y measured downwards).
engine::Node& Box(engine::Node& parent, const std::string& name, float x, float y, Vec2 size, Vec2 anchor = {0, 1}) {
  engine::Node& n = parent.CreateChild(name);
  engine::RectTransform& t = n.Transform();
  t.SetAnchors(anchor, anchor);
  t.SetPivot(anchor);
  // Flips the sign, because the layout's y grows upwards: a y of 60 places the node 60 below its
  // anchor.
  t.SetAnchoredPosition({x, -y});
  t.SetSizeDelta(size);
  return n;
}

eui::Text& Label(engine::Node& parent, const std::string& text, float size, Color colour, Align align) {
  engine::Node& n = parent.CreateChild("Text");
  n.Transform().SetStretch();
  eui::Text& t = eui::AddLabel(n, size, colour, align);
  t.SetText(text);
  return t;
}

}  // namespace

LocalOfferwallScreen& LocalOfferwallScreen::Build(engine::Node& parent, LocalOfferwall& wall) {
  engine::Node& root = parent.CreateChild("LocalOfferwall");
  root.Transform().SetStretch();

  engine::Node& screen = root.CreateChild("Offerwall");
  screen.Transform().SetStretch();
  screen.AddComponent<eui::Image>().SetColor(kPage);  // takes every tap
  engine::Node& header = Box(screen, "OfferwallHeader", 0, 0, {1080, 220});
  header.AddComponent<eui::Image>().SetColor(kHeader);
  engine::Node& title = Box(header, "Title", 60, 60, {700, 120});
  Label(title, "Earn Tickets", 56, kWhite, Align::MiddleLeft);
  // Anchored at the header's top-right corner, so x -40 sets the right edge 40 in from the side.
  engine::Node& close = Box(header, "OfferwallCloseButton", -40, 60, {220, 100}, {1, 1});
  close.AddComponent<eui::Image>().SetColor(kWhite);
  auto& closeButton = close.AddComponent<eui::Button>();
  Label(close, "Close", 40, kInk, Align::MiddleCenter);
  auto onClose = [&wall] { wall.Dismiss(); };
  closeButton.OnClick().AddListener(std::move(onClose));

  auto& view = root.AddComponent<LocalOfferwallScreen>();
  view.wall_ = &wall;
  view.screen_ = &screen;
  // The first row starts below the header's 220 plus a gap of 48, at 268. Each step adds 200 + 28,
  // so the next rows start at 496 and 724.
  float y = 220 + 48;
  for (size_t i = 0; i < wall.Offers().size(); ++i) {
    const LocalOffer& offer = wall.Offers()[i];
    engine::Node& row = Box(screen, engine::Concat("Offer", i), 48, y, {984, kRowHeight});
    row.AddComponent<eui::Image>().SetColor(kRow);
    engine::Node& name = Box(row, "Title", 40, 30, {600, 80});
    Label(name, offer.title, 34, kInk, Align::MiddleLeft);
    engine::Node& reward = Box(row, "Reward", 40, 110, {600, 60});
    Label(reward, engine::Concat("+", offer.tickets, " Tickets"), 32, kHeader, Align::MiddleLeft);
    engine::Node& action = Box(row, engine::Concat("OfferButton", i), -40, 50, {260, 100}, {1, 1});
    action.AddComponent<eui::Image>().SetColor(kAction);
    auto& button = action.AddComponent<eui::Button>();
    // Stored in offer order, since Refresh uses the position in this list as the offer's index.
    view.offerStates_.push_back(&Label(action, "Start", 36, kWhite, Align::MiddleCenter));
    // Takes i by value: the loop variable is gone by the time the button is tapped.
    auto complete = [&wall, i] { wall.Complete(i); };
    button.OnClick().AddListener(std::move(complete));
    y += kRowHeight + kRowGap;
  }
  screen.SetActive(false);

  // A child of root rather than of the page, so that it can show after the wall has closed. It is
  // anchored at the bottom centre, and Box turns -260 into 260 above the edge.
  engine::Node& alert = Box(root, "OfferwallAlert", 0, -260, {900, 140}, {0.5f, 0});
  alert.Transform().SetAnchoredPosition({0, 260});
  alert.AddComponent<eui::Image>().SetColor(kToast);
  view.alertText_ = &Label(alert, "", 38, kWhite, Align::MiddleCenter);
  view.alert_ = &alert;
  alert.SetActive(false);

  root.SetAsLastSibling();
  view.Refresh();
  return view;
}

void LocalOfferwallScreen::Refresh() {
  screen_->SetActive(wall_->Showing());
  // The labels are set both ways, because ShowContent resets the completed offers and a reopened
  // wall must read "Start" again.
  for (size_t i = 0; i < offerStates_.size(); ++i) offerStates_[i]->SetText(wall_->Completed(i) ? "Done" : "Start");
  alertText_->SetText(wall_->Alert());
  alert_->SetActive(!wall_->Alert().empty());
  // Raised only while something shows, so a hidden offerwall does not disturb the order of its
  // siblings.
  if (wall_->Showing() || !wall_->Alert().empty()) GetNode().SetAsLastSibling();
}

}  // namespace vantor::plugin
