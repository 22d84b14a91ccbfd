/*
 * Builds the chat's cells in code and hands them out by template name. RegisterDefaults stores one
 * builder per name, each holding its own copy of the style it needs; nothing is built until a list
 * asks for a cell. GetChatCellView turns a template id and a position into a name, finds the
 * builder and lets the list view supply the cell. The Build functions create the node tree and
 * give the cell component pointers into it, so the tree and its cell must stay together.
 */
#include "game/story/TemplateManager.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "game/story/AnimationCell.h"
#include "game/story/ChatCellView.h"
#include "game/story/ImageCell.h"
#include "game/story/NormalDialogCell.h"
#include "game/story/SelectCell.h"
#include "game/story/SelectCellCost.h"
#include "game/story/ThumbnailCell.h"
#include "game/story/eChatCellViewTemplate.h"
#include "game/ui/SkinPicture.h"

namespace {

using engine::Node;
using vantor::ui::eChatCellViewTemplate;
namespace eui = engine::ui;
namespace text = engine::text;

// The manager constructed last; the constructor sets it and the destructor clears it.
TemplateManager* g_instance = nullptr;

// -1 left, 0 centre, 1 right: anchors a child at the cell's top on that side.
// A text element centred in its parent (a bubble's or a button's label).
eui::Text& CentredLabel(Node& parent, float fontSize, engine::Color ink, text::TextAlignment alignment) {
  Node& label = parent.CreateChild("Text");
  label.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  label.Transform().SetPivot({0.5f, 0.5f});
  return eui::AddLabel(label, fontSize, ink, alignment);
}

// The margin counts inwards from the chosen side: side 1 with margin 24 gives an x of -24, side -1
// gives 24. A centred child ignores it.
void AnchorTop(Node& n, int side, float margin) {
  engine::RectTransform& t = n.Transform();
  const float ax = side < 0 ? 0.0f : side > 0 ? 1.0f : 0.5f;
  t.SetAnchors({ax, 1}, {ax, 1});
  t.SetPivot({ax, 1});
  t.SetAnchoredPosition({side < 0 ? margin : side > 0 ? -margin : 0.0f, 0});
}

// Positions count centre 0, left 1, right 2, the order of the template values, while the builders
// take -1, 0 and 1 from left to right.
int SideOf(int position) { return position == 1 ? -1 : position == 2 ? 1 : 0; }

// Serves both talk bubbles and system lines; the style and side make the difference. The returned
// root owns all nodes, and the cell keeps plain pointers to the bubble, its text and the tail.
std::unique_ptr<Node> BuildDialog(const engine::SpritePtr& bubble, const NormalDialogTemplate& s, int side,
                                  text::TextAlignment align) {
  auto n = std::make_unique<Node>("ChatCell");
  auto& cell = n->AddComponent<vantor::ui::NormalDialogCell>();
  cell.maxWidth = s.maxWidth;
  cell.textPadding = s.textPadding;
  cell.contentPaddingHeight = s.contentPaddingHeight;
  cell.adjustImageRectWidth = s.adjustImageRectWidth;
  cell.m_nbsp = s.m_nbsp;
  Node& b = n->CreateChild("Bubble");
  // Only left bubbles leave room for the avatar, as the player's own turns on the right show none.
  AnchorTop(b, side, s.sideMargin + (side < 0 ? s.avatarColumn : 0.0f));
  b.Transform().SetSizeDelta({s.maxWidth + s.textPadding.x, 0});
  auto& image = b.AddComponent<eui::Image>();
  image.SetRaycastTarget(false);
  // System lines also come with side 0, so the avatar column is what tells the two apart.
  const bool document = side == 0 && s.avatarColumn > 0;  // a centred talk record, not a system line
  image.SetColor(document ? s.document : side > 0 ? s.ownBubble : s.bubble);
  if (bubble) {
    image.SetSprite(bubble);
    // Slicing keeps the rounded corners in shape while the bubble takes the size of its text.
    image.SetType(eui::Image::Type::Sliced);
  }
  if (document) {
    Node& rule = b.CreateChild("Rule");
    rule.Transform().SetAnchors({0, 0}, {0, 1});
    rule.Transform().SetPivot({0, 0.5f});
    rule.Transform().SetAnchoredPosition({s.textPadding.x / 4, 0});
    // The rule follows the bubble's height less half the vertical padding. With a padding of 48 it
    // is 24 shorter, 12 at each end.
    rule.Transform().SetSizeDelta({s.documentRuleWidth, -s.textPadding.y / 2});
    auto& line = rule.AddComponent<eui::Image>();
    line.SetRaycastTarget(false);
    line.SetColor(s.documentRule);
  }
  // Side 0 picks the right sprite here, but the test below keeps a centred bubble without a tail.
  const engine::SpritePtr& tailSprite = side < 0 ? s.tailLeft : s.tailRight;
  if (side != 0 && tailSprite) {
    // The tail's square part covers the bubble's rounded top corner; its point reaches outwards.
    Node& tail = b.CreateChild("Tail");
    tail.Transform().SetAnchors({side < 0 ? 0.0f : 1.0f, 1}, {side < 0 ? 0.0f : 1.0f, 1});
    // The sprite is a square as wide as its height, plus the point. For 40 by 24 the point is 16:
    // on the left the tail runs from -16 to 24 around the bubble's edge, on the right from -24 to
    // 16.
    const float point = static_cast<float>(tailSprite->width) - static_cast<float>(tailSprite->height);
    tail.Transform().SetPivot({0, 1});
    tail.Transform().SetAnchoredPosition({side < 0 ? -point : -static_cast<float>(tailSprite->height), 0});
    tail.Transform().SetSizeDelta({static_cast<float>(tailSprite->width), static_cast<float>(tailSprite->height)});
    auto& tailImage = tail.AddComponent<eui::Image>();
    tailImage.SetRaycastTarget(false);
    tailImage.SetSprite(tailSprite);
    tailImage.SetColor(side > 0 ? s.ownBubble : s.bubble);
    // Starts hidden, because only the first bubble of a speaker's run shows it; the cell holds the
    // pointer to switch it.
    tail.SetActive(false);
    cell.tail = &tail;
  }
  auto& t = CentredLabel(b, s.fontSize, s.ink, align);
  cell.imageTransform = &b;
  cell.text = &t;
  return n;
}

// The picture sits on the same margins as the bubbles, so both line up in the list. Its size is
// not set here; the cell receives the limits for it.
std::unique_ptr<Node> BuildImage(const ImageTemplate& s, int side) {
  auto n = std::make_unique<Node>("ChatCell");
  auto& cell = n->AddComponent<vantor::ui::ImageCell>();
  cell.imageMaxWidth = s.imageMaxWidth;
  cell.imageMaxHeight = s.imageMaxHeight;
  cell.contentPaddingHeight = s.contentPaddingHeight;
  Node& b = n->CreateChild("Button");
  AnchorTop(b, side, s.sideMargin + (side < 0 ? s.avatarColumn : 0.0f));
  b.AddComponent<eui::Image>().SetRaycastTarget(false);
  cell.button = &b;
  return n;
}

// The name above a group of the others' messages, set over the bubbles' left edge, and the
// avatar beside the group's first bubble: it hangs below the name cell into the next row, left
// of the bubble, so the name cell keeps its height. The player's own turns show neither.
std::unique_ptr<Node> BuildThumbnail(const ThumbnailTemplate& s, int side) {
  auto n = std::make_unique<Node>("ChatCell");
  auto& cell = n->AddComponent<vantor::ui::ThumbnailCell>();
  Node& picture = n->CreateChild("Thumbnail");
  engine::RectTransform& p = picture.Transform();
  const float ax = side < 0 ? 0.0f : side > 0 ? 1.0f : 0.5f;
  p.SetAnchors({ax, 0}, {ax, 0});
  p.SetPivot({ax, 1});
  // Anchored to the cell's bottom with the pivot at its own top. Going down by the list spacing
  // skips the gap between rows, so the picture starts level with the next row.
  p.SetAnchoredPosition({side < 0 ? s.sideMargin : side > 0 ? -s.sideMargin : 0.0f, -s.listSpacing});
  p.SetSizeDelta({s.thumbnailSize, s.thumbnailSize});
  auto& image = picture.AddComponent<eui::Image>();
  image.SetRaycastTarget(false);
  image.SetPreserveAspect(true);
  Node& name = n->CreateChild("Name");
  // With a picture of 96 and a gap of 16 the name starts 120 from the side margin, 8 further in
  // than the picture and gap alone.
  const float indent = side < 0 ? s.thumbnailSize + s.avatarGap + 8 : 8.0f;
  AnchorTop(name, side, s.sideMargin + indent);
  // The name is fixed to the cell's top and is 8 lower than the cell, which leaves 8 free beneath
  // it. The text sits at the lower edge, close to the bubble.
  name.Transform().SetSizeDelta({s.nameWidth, vantor::ui::ThumbnailCell::kHeight - 8});
  auto& t = eui::AddLabel(name, s.nameFontSize, s.nameInk,
                          side > 0 ? text::TextAlignment::LowerRight : text::TextAlignment::LowerLeft);
  cell.thumbnailImage = &image;
  cell.text = &t;
  // The player's own messages need no name or face; the cell keeps its height as a gap.
  cell.showsSpeaker = side <= 0;
  name.SetActive(side <= 0);
  return n;
}

// Makes one button for each entry of indexes. The position in the list decides the node name and
// the place in cell.buttons; the entry itself is what a press reports.
std::unique_ptr<Node> BuildSelect(const engine::SpritePtr& bubble, const SelectTemplate& s,
                                  const std::vector<int>& indexes) {
  auto n = std::make_unique<Node>("ChatCell_Select");
  auto& cell = n->AddComponent<vantor::ui::SelectCell>();
  cell.maxTextWidth = s.maxTextWidth;
  cell.textPadding = s.textPadding;
  cell.contentPaddingHeight = s.contentPaddingHeight;
  cell.buttonColor = s.button;
  const engine::SpritePtr ticketSprite = vantor::UIExtension::SkinSprite(s.ticketSprite);  // one look-up a cell
  for (size_t k = 0; k < indexes.size(); ++k) {
    Node& b = n->CreateChild("Button" + std::to_string(k));
    b.Transform().SetAnchors({0.5f, 1}, {0.5f, 1});
    // The pivot is the button's middle, so a position set on it means its centre, measured from
    // the cell's top.
    b.Transform().SetPivot({0.5f, 0.5f});
    auto& image = b.AddComponent<eui::Image>();
    image.SetColor(s.button);
    if (bubble) {
      image.SetSprite(bubble);
      image.SetType(eui::Image::Type::Sliced);
    }
    auto& button = b.AddComponent<eui::Button>();
    const int index = indexes[k];
    // The reference to the cell holds because the button and the cell belong to the same tree. The
    // index is copied, as the loop variable moves on.
    auto pressed = [&cell, index] { cell.OnClick(index); };
    button.OnClick().AddListener(std::move(pressed));
    Node& label = CentredLabel(b, s.fontSize, s.ink, text::TextAlignment::MiddleCenter).GetNode();
    Node& badge = b.CreateChild("Cost");
    badge.Transform().SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.Transform().SetPivot({1, 0.5f});
    badge.Transform().SetAnchoredPosition({-s.badgeInset, 0});
    badge.Transform().SetSizeDelta({s.badgeWidth, s.badgeFontSize + 24});
    // A pill behind the amount, so the badge reads as a price tag and not as part of the label.
    auto& backing = badge.AddComponent<eui::Image>();
    // The backing, like the ticket picture, takes no pointer hits, so a tap on the price still
    // presses the button.
    backing.SetRaycastTarget(false);
    backing.SetColor(s.badgeBacking);
    if (bubble) {
      backing.SetSprite(bubble);
      backing.SetType(eui::Image::Type::Sliced);
    }
    // The ticket picture at the badge's right, the amount left of it.
    Node& ticket = badge.CreateChild("Ticket");
    ticket.Transform().SetAnchors({1, 0.5f}, {1, 0.5f});
    ticket.Transform().SetPivot({1, 0.5f});
    ticket.Transform().SetAnchoredPosition({-12, 0});
    ticket.Transform().SetSizeDelta({s.ticketSize, s.ticketSize});
    auto& ticketImage = ticket.AddComponent<eui::Image>();
    ticketImage.SetRaycastTarget(false);
    ticketImage.SetPreserveAspect(true);
    ticketImage.SetSprite(ticketSprite);
    ticket.SetActive(ticketSprite != nullptr);
    Node& amount = badge.CreateChild("Amount");
    amount.Transform().SetStretch();
    // From 6 inside the pill's left edge to 6 left of the ticket (12 from the right edge).
    const float amountInset = ticketSprite ? s.ticketSize + 24 : 24.0f;
    amount.Transform().SetSizeDelta({-amountInset, 0});
    amount.Transform().SetAnchoredPosition({ticketSprite ? 6 - amountInset / 2 : 0.0f, 0});
    auto& badgeText = eui::AddLabel(amount, s.badgeFontSize, s.badgeInk, text::TextAlignment::MiddleRight);
    auto& cost = badge.AddComponent<vantor::ui::SelectCellCost>();
    cost.m_text = &badgeText;
    cost.m_ticketImg = &ticketImage;
    // This is the button's place in the cell, not the index it reports: the second button of a
    // three-way choice has 1 here and reports 3.
    cost.m_Value = static_cast<int>(k);
    // Hidden at first; the cell reaches the badge through the cost pointer stored below.
    badge.SetActive(false);
    cell.buttons.push_back({&button, &label, &cost, index});
  }
  return n;
}

}  // namespace

NormalDialogTemplate NormalDialogTemplate::SystemLine() {
  NormalDialogTemplate s;
  s.maxWidth = 880;
  s.textPadding = {96, 48};
  s.fontSize = 34;
  // Both colours are set alike, so the look does not depend on which side the builder is given.
  // Fields not named here keep the template's defaults.
  s.bubble = s.ownBubble = {0, 0, 0, 90};
  s.ink = {240, 242, 248, 255};
  return s;
}

TemplateManager::TemplateManager(engine::SpritePtr bubble, NormalDialogTemplate dialog, NormalDialogTemplate system,
                                 ImageTemplate image, ThumbnailTemplate thumbnail, SelectTemplate select)
    : bubble_(bubble) {
  RegisterDefaults(bubble, dialog, system, image, thumbnail, select);
  // Set only after the defaults are registered, so whoever gets the instance finds a filled set of
  // templates.
  g_instance = this;
}

TemplateManager::~TemplateManager() {
  // If a newer manager has taken the place in the meantime, its entry must stay.
  if (g_instance == this) g_instance = nullptr;
}

TemplateManager* TemplateManager::Ins() { return g_instance; }

void TemplateManager::Register(const std::string& name, Build build) {
  // A name used again keeps its entry and gets the new builder, which is how a default can be
  // replaced.
  engine::NodeTemplate& t = templates_[name];
  t.name = name;
  t.build = std::move(build);
}

const engine::NodeTemplate* TemplateManager::Find(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

vantor::ui::ChatCellView* TemplateManager::GetChatCellView(vantor::ui::ChatUIComponent& _component,
                                                           engine::ui::ListView& list, int _id, int _position) {
  // _id is the centre value of a template family and _position moves within it:
  // ChatCell_NormalDialog_Center with 2 is the right-hand bubble. For templates without sides the
  // position has to be 0, or the sum names a different template.
  const auto value = static_cast<eChatCellViewTemplate>(_id + _position);
  const std::string_view name = vantor::ui::ChatCellViewTemplateName(value);
  // A value without a name and a name without a builder end the same way, with a logged error and
  // null, so callers have to test the result.
  const engine::NodeTemplate* t = name.empty() ? nullptr : Find(name);
  if (!t) {
    engine::Log::Error("TemplateManager::GetChatCellView: no chat cell template for value ", _id + _position);
    return nullptr;
  }
  eui::CellView* view = list.GetCellView(*t);
  // Gives null when the template's view is not a chat cell; otherwise the cell gets its chat
  // component before the caller sees it.
  auto* cell = dynamic_cast<vantor::ui::ChatCellView*>(view);
  if (cell) cell->Initialize(&_component);
  return cell;
}

void TemplateManager::RegisterDefaults(const engine::SpritePtr& bubble, const NormalDialogTemplate& dialog,
                                       const NormalDialogTemplate& system, const ImageTemplate& image, const ThumbnailTemplate& thumbnail,
                                       const SelectTemplate& select) {
  using T = eChatCellViewTemplate;
  // GetChatCellView asks the same function for its names, so registration and look-up cannot drift
  // apart.
  auto name = [](T t) { return std::string(vantor::ui::ChatCellViewTemplateName(t)); };
  auto blank = [] {
    auto n = std::make_unique<Node>("ChatCell");
    n->AddComponent<vantor::ui::ChatCellView>();
    return n;
  };
  Register(name(T::ChatCell_Blank), blank);
  // Relies on the enum placing each family's centre, left and right values next to each other in
  // this order.
  for (int position = 0; position < 3; ++position) {
    const int side = SideOf(position);
    // Captures by value, because the builder runs long after the constructor's arguments have
    // gone.
    auto talk = [bubble, dialog, side] { return BuildDialog(bubble, dialog, side, text::TextAlignment::UpperLeft); };
    Register(name(static_cast<T>(static_cast<int>(T::ChatCell_NormalDialog_Center) + position)), talk);
    auto picture = [image, side] { return BuildImage(image, side); };
    Register(name(static_cast<T>(static_cast<int>(T::ChatCell_Image_Center) + position)), picture);
    // Artifacts share the builder of pictures but have a name of their own, so they can be
    // registered separately.
    Register(name(static_cast<T>(static_cast<int>(T::ChatCell_Artifact_Center) + position)), picture);
    // The same empty animation cell serves all three positions, since the builder takes no side.
    auto animation = [] {
      auto n = std::make_unique<Node>("ChatCell");
      n->AddComponent<vantor::ui::AnimationCell>();
      return n;
    };
    Register(name(static_cast<T>(static_cast<int>(T::ChatCell_Animation_Center) + position)), animation);
    auto speaker = [thumbnail, side] { return BuildThumbnail(thumbnail, side); };
    Register(name(static_cast<T>(static_cast<int>(T::ChatCell_Thumbnail_Center) + position)), speaker);
  }
  // System lines: centred.
  auto line = [bubble, system] { return BuildDialog(bubble, system, 0, text::TextAlignment::MiddleCenter); };
  Register(name(T::ChatCell_SystemMessage_1), line);
  Register(name(T::ChatCell_SystemMessage_2), line);
  // The choices; the index each button reports is the template's.
  const std::pair<T, std::vector<int>> choices[] = {{T::ChatCell_Select_1, {0}},
                                                    {T::ChatCell_Select_2, {0, 1}},
                                                    {T::ChatCell_Select_3, {2, 3, 4}},
                                                    {T::ChatCell_Select_4, {2, 3, 4, 5}}};
  // One and two buttons report from 0, three and four from 2, so the third button of a four-way
  // choice reports 4. The numbers therefore also tell which kind of choice was pressed.
  for (const auto& [t, indexes] : choices) {
    // The index list is copied into the builder, since the array above ends with this function.
    auto build = [bubble, select, indexes] { return BuildSelect(bubble, select, indexes); };
    Register(name(t), build);
  }
}
