/*
 * Builds and runs one chapter card of the timeline. A template creates the whole node tree, with
 * connectors, title, route row, story button and cover, and leaves it without data. Initialize
 * then gives it a record, creates the route buttons, binds the taps and ends in DoRefresh, which
 * shows the card open or covered according to the saved route states. SetData repeats only that
 * last step, and SetConnect compares against the record, so it must come after Initialize. Taps
 * leave through the shared Services, whose callbacks may be empty.
 */
#include "game/ui/timeline/TimeLineChapterItem.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/SkinPicture.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupMessageUtility.h"
#include "game/ui/timeline/TimelineData.h"
#include "game/ui/timeline/TimelineUIComponent2.h"

namespace vantor::ui {

using vantor::global::Define;
using vantor::util::DataManager;
using TimeLine_Type = TimelineUIComponent2::TimeLine_Type;

namespace {

// The canvas' reference width: the columns' distance in units.
constexpr float kReferenceWidth = 1080;
constexpr float kTitleHeight = 170;
constexpr float kRouteRowTop = 300;  // below the card's centre, which a tap there leaves to the card
constexpr float kStoryButtonWidth = 400;
constexpr float kStoryButtonHeight = 96;
constexpr float kRouteGap = 24;
constexpr float kCoverInset = 12;

// The inside of the card, where the cover goes.
engine::Vec2 CoverSize(const TimelineLook& look) {
  return {look.itemWidth - 2 * kCoverInset, look.itemHeight - look.connectorBand - 2 * kCoverInset};
}
constexpr float kRouteAspect = 2.4f;

// The position is the middle of the bar's top edge, measured from the top centre of the parent;
// the bar extends downwards from there.
engine::Node& Bar(engine::Node& parent, const char* name, engine::Vec2 position, engine::Vec2 size, engine::Color colour) {
  engine::Node& bar = parent.CreateChild(name);
  PlaceAt(bar, {0.5f, 1}, {0.5f, 1}, position, size);
  AddPicture(bar, colour);
  return bar;
}

float ColumnOf(TimeLineChapterItem::Column column, const TimelineLook& look) {
  switch (column) {
    case TimeLineChapterItem::Column::Left: return look.leftColumn;
    case TimeLineChapterItem::Column::Right: return look.rightColumn;
    case TimeLineChapterItem::Column::Single: break;
  }
  return 0.5f;
}

}  // namespace

// The build function runs once per item, so it holds its own copies of the column, look and name,
// but only the pointer to the services. The names are indexed by the value of Column and must stay
// in its order.
engine::NodeTemplate TimeLineChapterItem::MakeTemplate(Column column, const TimelineLook& look, const Services* services) {
  const char* names[] = {"LeftItem", "RightItem", "SingleItem"};
  engine::NodeTemplate made;
  made.name = names[static_cast<int>(column)];
  made.build = [column, look, services, name = made.name] {
    auto root = std::make_unique<engine::Node>(name);
    const float x = ColumnOf(column, look);
    PlaceAt(*root, {x, 1}, {0.5f, 1}, {0, 0}, {look.itemWidth, look.itemHeight});
    auto& item = root->AddComponent<TimeLineChapterItem>();
    item.services_ = services;
    item.look_ = look;

    // The connectors reach BOTTOM_CONNECT_HEIGHT above the item, to the previous item's card.
    const float t = look.connectorThickness;
    // The bar starts 10 above the item and ends at the top of the card, which lies connectorBand
    // below the item's top.
    const float reach = look.connectorBand + BOTTOM_CONNECT_HEIGHT;
    engine::Node& same = root->CreateChild("ConnectSame");
    same.Transform().SetStretch();
    Bar(same, "Bar", {0, BOTTOM_CONNECT_HEIGHT}, {t, reach}, look.connector);
    item.m_ConnectSameSObj = &same;
    engine::Node& other = root->CreateChild("ConnectOther");
    other.Transform().SetStretch();
    // From the middle of the band across to the other column (the single column joins the left).
    const float towards = column == Column::Right ? look.leftColumn : look.rightColumn;
    // Column positions are fractions of the reference width: from 0.25 to 0.75 is 540 units to the
    // right, and the way back is -540.
    const float dx = (towards - x) * kReferenceWidth;
    const float mid = look.connectorBand / 2;
    // The three bars overlap at the corners by half a thickness, so the bends have no notches.
    // With a band of 60 and a thickness of 8, Down runs from -26 to -60, Across lies between -26
    // and -34, and Up runs from 10 down to -34.
    Bar(other, "Down", {0, -mid + t / 2}, {t, look.connectorBand - mid + t / 2}, look.connector);
    Bar(other, "Across", {dx / 2, -mid + t / 2}, {std::abs(dx) + t, t}, look.connector);
    Bar(other, "Up", {dx, BOTTOM_CONNECT_HEIGHT}, {t, BOTTOM_CONNECT_HEIGHT + mid + t / 2}, look.connector);
    item.m_ConnectOtherSObj = &other;

    engine::Node& card = root->CreateChild("Card");
    PlaceTopRow(card, look.connectorBand, look.itemHeight - look.connectorBand);
    auto& cardImage = card.AddComponent<engine::ui::Image>();
    cardImage.SetColor(look.card);
    item.m_ChapterBtn = &AddButton(card, cardImage, UIExtension::TransitionType::Scale);
    item.m_ChapterBtn->scaleFactorOnPressed = 0.98f;

    engine::Node& title = card.CreateChild("ChapterTitle");
    PlaceAt(title, {0.5f, 1}, {0.5f, 1}, {0, -20}, {look.itemWidth - 60, kTitleHeight});
    item.titleCell_ = &title.AddComponent<ChapterTitleCell>();
    item.m_Header_Text = &AddCollectionLabel(title, 44, look.ink, engine::text::TextAlignment::MiddleCenter);
    item.titleCell_->text = item.m_Header_Text;

    engine::Node& routes = card.CreateChild("Routes");
    PlaceTopRow(routes, kRouteRowTop, look.routeButtonSize);
    item.routeRow_ = &routes;

    engine::Node& story = card.CreateChild("StorySoFarButton");
    PlaceAt(story, {0.5f, 0}, {0.5f, 0}, {0, 40}, {kStoryButtonWidth, kStoryButtonHeight});
    auto& storyImage = story.AddComponent<engine::ui::Image>();
    storyImage.SetColor(look.accent);
    // Of the three kinds of button on the card this one alone has the Sound transition; the
    // handlers of the card and route buttons play the click themselves.
    auto& storyButton = AddButton(story, storyImage, UIExtension::TransitionType::Scale | UIExtension::TransitionType::Sound);
    engine::Node& caption = story.CreateChild("Label");
    caption.Transform().SetStretch();
    storyButton.text = &AddCollectionLabel(caption, 38, look.onDark, engine::text::TextAlignment::MiddleCenter);
    item.titleCell_->showHistoryButton = &storyButton;

    // The cover lies over the card while the chapter is closed (and takes no taps); the picture
    // covers the card's inside, clipped to it.
    engine::Node& cover = card.CreateChild("Cover");
    cover.Transform().SetStretch();
    cover.Transform().SetSizeDelta({-2 * kCoverInset, -2 * kCoverInset});
    cover.AddComponent<engine::ui::RectMask>();
    engine::Node& coverPicture = cover.CreateChild("Picture");
    PlaceAt(coverPicture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CoverSize(look));
    item.m_ThumImg = &AddPicture(coverPicture);
    item.coverRoot_ = &cover;
    engine::Node& lock = cover.CreateChild("Lock");
    PlaceAt(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 120});
    vantor::UIExtension::SkinPicture(lock, "UI/ic_lock", look.onDark, {0, 0, 0, 0}).SetRaycastTarget(false);
    return root;
  };
  return made;
}

// May run again on the same item: the route buttons and listeners are made once, while the
// position, record, title and cover are set anew. DoRefresh comes last because it updates the
// title and route cells prepared before it.
void TimeLineChapterItem::Initialize(float posY, const ::Timeline& data) {
  Transform().SetAnchoredPosition({0, posY});
  m_data = data;
  // A stable name for the scripted player ("click Chapter1Button").
  m_ChapterBtn->GetNode().SetName("Chapter" + std::to_string(data.chapter) + "Button");
  // Must precede DoBuildRouteButtons, which makes one button per entry; a button's index is later
  // used to look its route up in this list.
  m_routes = DataBaseManager::Ins().GetRoutes(data.chapter);
  DoBuildRouteButtons();
  // Binding a second time would make one tap run its handler twice.
  if (!bound_) {
    bound_ = true;
    auto chapter = [this] { OnChapterBtnClick(); };
    m_ChapterBtn->OnClick().AddListener(std::move(chapter));
    auto history = [this] { titleCell_->ShowHistory(); };
    titleCell_->showHistoryButton->OnClick().AddListener(std::move(history));
    titleCell_->openPlayHistory = [this](int, int chapterId) {
      if (services_ && services_->openPlayHistory) services_->openPlayHistory(chapterId);
    };
  }
  TimelineData::CellInfo info;
  info.cellType = TimelineData::CellType::Title;
  info.position = titleCell_->Transform().AnchoredPosition();
  info.chapterId = data.chapter;
  for (const ::Route& r : m_routes) info.routeId.push_back(r.num);
  info.chapterCode = data.titleID;
  info.titleCode = data.titleID;
  titleCell_->Initialize(info);
  if (services_ && services_->context) {
    const engine::SpritePtr cover = SourceSprite(*services_->context, data.imageID);
    m_ThumImg->SetSprite(cover);
    // As large as it must be to fill the card's inside without stretching (the card clips it).
    const engine::Vec2 inside = CoverSize(look_);
    if (cover && cover->width > 0 && cover->height > 0) {
      // The larger ratio fills both directions. A 200 x 100 picture in a 400 x 300 space gives
      // ratios 2 and 3, so it becomes 600 x 300 and loses 100 on each side. The size check above
      // keeps an empty picture from dividing by zero.
      const float scale = std::max(inside.x / cover->width, inside.y / cover->height);
      m_ThumImg->Transform().SetSizeDelta({cover->width * scale, cover->height * scale});
    }
  }
  DoRefresh();
}

void TimeLineChapterItem::SetData() { DoRefresh(); }

void TimeLineChapterItem::DoRefresh() {
  // The result is kept for OnChapterBtnClick, so after a route state changes the card and its tap
  // stay as they were until SetData is called.
  m_isUnLock = IsOpenRoute(m_data.chapter);
  m_ChapterBtn->SetInteractable(m_isUnLock);
  m_Header_Text->GetNode().SetActive(m_isUnLock);
  coverRoot_->SetActive(!m_isUnLock);
  titleCell_->SetData();
  routeRow_->SetActive(m_isUnLock);
  for (HistoryCell* cell : routeCells_) cell->SetData();
}

void TimeLineChapterItem::DoBuildRouteButtons() {
  if (!routeCells_.empty()) return;  // built once: the tables do not change while the game runs
  const float h = look_.routeButtonSize;
  const float count = static_cast<float>(m_routes.size());
  // As wide as the pictures want, narrower where many share the row.
  const float room = look_.itemWidth - 60;
  // With an item width of 960 the room is 900. At a button height of 150 the wish is 360: two
  // routes get it, but three get (900 - 48) / 3 = 284. The row is then 900 wide and its buttons
  // start at -450, -142 and 166 from the centre. A chapter without routes skips the division.
  const float w = count > 0 ? std::min(h * kRouteAspect, (room - (count - 1) * kRouteGap) / count) : 0;
  const float total = count > 0 ? count * w + (count - 1) * kRouteGap : 0;
  for (size_t i = 0; i < m_routes.size(); ++i) {
    const ::Route& route = m_routes[i];
    engine::Node& node = routeRow_->CreateChild("RouteButton" + std::to_string(i + 1));
    PlaceAt(node, {0.5f, 0.5f}, {0, 0.5f}, {-total / 2 + static_cast<float>(i) * (w + kRouteGap), 0}, {w, h});
    auto& picture = node.AddComponent<engine::ui::Image>();
    // A button narrowed to fit the row must not squash its picture.
    picture.SetPreserveAspect(true);
    auto& button = AddButton(node, picture, UIExtension::TransitionType::Scale);
    auto& cell = node.AddComponent<HistoryCell>();
    cell.showHistoryButton = &button;
    cell.defaultSprite = vantor::UIExtension::SkinSprite("UI/ic_lock");
    TimelineData::CellInfo info;
    info.cellType = TimelineData::CellType::History;
    info.position = node.Transform().AnchoredPosition();
    info.chapterId = route.chapter;
    info.routeId = {route.num};
    info.titleCode = route.titleID;
    if (services_ && services_->context) info.sprite = SourceSprite(*services_->context, route.imageID);
    cell.Initialize(info);
    const int flag = static_cast<int>(i);
    button.OnClick().AddListener([this, flag] { OnRouteBtnClick(flag); });
    m_RoutesBtns.push_back(&button);
    routeCells_.push_back(&cell);
  }
}

// A chapter without routes never opens. The routes are read from the tables rather than from an
// item, so this also works before any item exists.
bool TimeLineChapterItem::IsOpenRoute(int chapter) {
  for (const ::Route& route : DataBaseManager::Ins().GetRoutes(chapter)) {
    if (DataManager::GetRouteState(route.num)) return true;
  }
  return false;
}

// Shows at most one connector. Both are switched off first, so a repeated call with another type
// leaves no old one behind; after END or NONE there is nothing to join.
void TimeLineChapterItem::SetConnect(int preType) {
  m_ConnectSameSObj->SetActive(false);
  m_ConnectOtherSObj->SetActive(false);
  if (preType == static_cast<int>(TimeLine_Type::END) || preType == static_cast<int>(TimeLine_Type::NONE)) return;
  if (preType == m_data.type) {
    m_ConnectSameSObj->SetActive(true);
  } else {
    m_ConnectOtherSObj->SetActive(true);
  }
}

// Includes the 10 units above the item into which its connectors reach.
float TimeLineChapterItem::GetHeight() const { return Transform().Size().y + BOTTOM_CONNECT_HEIGHT; }

void TimeLineChapterItem::OnChapterBtnClick() {
  vantor::media::SoundManager::Click();
  if (m_isUnLock) {
    if (services_ && services_->openCheckpoints) services_->openCheckpoints(m_data.chapter);
    return;
  }
  using vantor::UIExtension::PopupMessageUtility;
  PopupMessageUtility* popups = PopupMessageUtility::Get();
  auto* message = popups ? popups->CreateMessage(PopupMessageUtility::MessageType::OneButton) : nullptr;
  if (!message) return;
  // The button's action may run after the message has gone, so it holds a handle and checks it
  // instead of keeping the bare pointer.
  const engine::ComponentHandle<vantor::UIExtension::PopupMessage> handle(message);
  message->SetupElement("Lock", Manager::StringTable().Lang(Define::BTN_TXT_YES).content,
                        [handle] {
                          if (auto* m = handle.Get()) m->Dispose();
                        },
                        {});
}

void TimeLineChapterItem::OnRouteBtnClick(int flag) {
  if (flag < 0 || static_cast<size_t>(flag) >= m_routes.size()) return;
  const ::Route& route = m_routes[static_cast<size_t>(flag)];
  // An open chapter can still hold routes not yet reached; tapping one does nothing and makes no
  // sound, since this test comes before the click.
  if (!DataManager::GetRouteState(route.num)) return;
  vantor::media::SoundManager::Click();
  if (services_ && services_->openRoute) services_->openRoute(route);
}

UIExtension::Button* TimeLineChapterItem::StorySoFarButton() const { return titleCell_ ? titleCell_->showHistoryButton : nullptr; }

}  // namespace vantor::ui
