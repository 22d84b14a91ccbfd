/*
 * Builds a scrolling character profile and keeps its content height in step with what it shows.
 * Show() fills the fixed widgets, measures the profile text to set the base height, then adds fact
 * lines one by one, each growing both the facts root and the content. The lines in use are listed
 * in m_addInfoItemList and return to the pool through RecycleLines(), from Show(), from
 * ResetPanel() and at the end of the slide out.
 */
#include "game/ui/collections/CharacterInfoUIComponent.h"

#include <algorithm>

#include "engine/pool/ObjectPool.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/config/Define.h"
#include "game/progress/DataManager.h"
#include "game/tables/DataBaseManager.h"
#include "game/ui/Button.h"
#include "game/ui/collections/CharacterInfoAddItem.h"
#include "game/ui/collections/CharacterListUIComponent.h"
#include "game/ui/collections/CollectionLook.h"
#include "game/ui/collections/CollectionWidgets.h"
#include "game/ui/shell/SidePanelSlide.h"

namespace vantor::ui {

namespace look = collection_look;
using vantor::util::DataManager;

namespace {
// The tops are measured downwards from the top of the scrolled content. The portrait spans 80 to
// 880, the card starts at 940 and the profile text at 1210.
constexpr float kPortraitTop = 80;
constexpr engine::Vec2 kPortraitSize{600, 800};
constexpr float kCardTop = 940;
constexpr float kNameTop = 980;
constexpr float kStatTop = 1120;
constexpr float kTextTop = 1210;
constexpr float kTextMargin = 90;
constexpr float kFactsGap = 50;
constexpr float kBottomMargin = 120;
constexpr float kContentWidth = 1080;
}  // namespace

CharacterInfoUIComponent& CharacterInfoUIComponent::Build(engine::Node& parent, const ScreenContext& context) {
  DetailPanelFrame frame = BuildDetailPanelFrame(parent, "CharacterInfoUIComponent");
  auto& panel = frame.root->AddComponent<CharacterInfoUIComponent>(context);
  panel.slide_ = frame.slide;
  panel.closeButton = frame.closeButton;
  panel.closeButton->OnClick().AddListener([&panel] { panel.Close(); });
  // The template's fixed part: everything above the profile text, and the margin below it all.
  panel.DEFAULT_CONTENT_H = kTextTop + kFactsGap + kBottomMargin;

  engine::Node& wallpaper = frame.body->CreateChild("Wallpaper");
  PlaceAt(wallpaper, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1080, 1920});
  panel.backgroundImage = &AddPicture(wallpaper);

  engine::Node& scroll = frame.body->CreateChild("Scroll");
  scroll.Transform().SetStretch();
  scroll.AddComponent<engine::ui::RectMask>();
  scroll.AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 0});
  panel.m_ScrollRect = &scroll.AddComponent<engine::ui::ScrollRect>();
  engine::Node& content = scroll.CreateChild("Content");
  panel.m_ScrollRect->SetContent(&content);
  panel.m_contentRect = &content;

  engine::Node& portrait = content.CreateChild("Thumbnail");
  PlaceAt(portrait, {0.5f, 1}, {0.5f, 1}, {0, -kPortraitTop}, kPortraitSize);
  panel.thumbnailImage = &AddPicture(portrait);
  panel.thumbnailImage->SetPreserveAspect(true);

  engine::Node& card = content.CreateChild("Card");
  // Stretched over the whole content but 940 shorter and pivoted at the bottom, so the card's top
  // stays 940 down while its bottom follows the content. A content height of 2100 gives a card
  // 1160 high.
  card.Transform().SetAnchors({0, 0}, {1, 1});
  card.Transform().SetPivot({0.5f, 0});
  card.Transform().SetSizeDelta({0, -kCardTop});
  AddPicture(card, {255, 255, 255, 236});

  engine::Node& name = content.CreateChild("Name");
  PlaceTopRow(name, kNameTop, 110, kTextMargin, kTextMargin);
  panel.titleText = &AddCollectionLabel(name, look::kTitleSize + 12, look::kInk, engine::text::TextAlignment::MiddleCenter);

  engine::Node& stat = content.CreateChild("Stat");
  PlaceTopRow(stat, kStatTop, 40, 300, 300);
  panel.statSlider = &BuildStatBar(stat);
  engine::Node& statLabel = stat.CreateChild("StatText");
  PlaceAt(statLabel, {0, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 60});
  panel.statText = &AddCollectionLabel(statLabel, look::kSmallSize, look::kSoftInk, engine::text::TextAlignment::MiddleRight);
  engine::Node& maxLabel = stat.CreateChild("MaxText");
  PlaceAt(maxLabel, {1, 0.5f}, {0, 0.5f}, {20, 0}, {220, 60});
  panel.maxText = &AddCollectionLabel(maxLabel, look::kSmallSize, look::kSoftInk);
  stat.SetActive(false);

  engine::Node& info = content.CreateChild("Information");
  PlaceTopRow(info, kTextTop, 100, kTextMargin, kTextMargin);
  panel.informationText = &AddCollectionLabel(info, look::kBodySize, look::kInk, engine::text::TextAlignment::UpperLeft);

  engine::Node& facts = content.CreateChild("Facts");
  // Starts with no height and hangs from its top edge; the fact lines extend it downwards.
  PlaceAt(facts, {0.5f, 1}, {0.5f, 1}, {0, 0}, {kContentWidth - 2 * kTextMargin, 0});
  panel.m_addInfoItemRootRect = &facts;
  panel.m_addInfoItemTemplate = CharacterInfoAddItem::MakeTemplate(kContentWidth - 2 * kTextMargin);

  engine::Node& poolNode = frame.root->CreateChild("FactPool");
  poolNode.SetActive(false);
  panel.pool_ = &poolNode.AddComponent<engine::pool::ObjectPool>();
  panel.pool_->CreatePool(panel.m_addInfoItemTemplate, 1);
  return panel;
}

void CharacterInfoUIComponent::Initialize(GameUIComponent&) { ResetPanel(); }

// There is no slide to wait for here, so the lines can go back to the pool at once.
void CharacterInfoUIComponent::ResetPanel() {
  shownId_ = -1;
  slide_->HideNow();
  RecycleLines();
}

void CharacterInfoUIComponent::RecycleLines() {
  // The list is cleared together with the return, so that a later call cannot recycle the same
  // line a second time.
  for (CharacterInfoAddItem* line : m_addInfoItemList) pool_->Recycle(line->GetNode());
  m_addInfoItemList.clear();
}

// Sets the heights of both the text node and the content, and returns the latter. With a base of
// 1380 and three wrapped lines measuring 150 in all, the advance is 50, the text becomes 150 high
// and the content 1530. Any fact lines counted in the content before are dropped from its height.
float CharacterInfoUIComponent::ResizeContentByText(engine::Node& content, engine::ui::Text& text, float baseHeight) {
  const float width = text.Transform().Size().x;
  // An empty text is not measured; its zero metrics leave the content at the base height.
  const engine::text::TextMetrics metrics =
      text.GetText().empty() ? engine::text::TextMetrics{}
                             : engine::text::TextSystem::Instance().Measure(text.GetText(), text.Style(), width);
  const int lines = metrics.lineCount;
  // The check avoids dividing by zero when there are no lines.
  const float advance = lines > 0 ? metrics.preferredHeight / static_cast<float>(lines) : 0;
  const float textHeight = advance * static_cast<float>(lines);
  engine::RectTransform& t = text.GetNode().Transform();
  t.SetSizeDelta({t.SizeDelta().x, textHeight});
  const float height = baseHeight + textHeight;
  engine::RectTransform& c = content.Transform();
  c.SetSizeDelta({c.SizeDelta().x, height});
  return height;
}

// Uses the root's height so far as the new line's top. From an empty root, lines of 130 and 248
// land at 0 and -130; the root ends 378 high and the content has grown by 378.
void CharacterInfoUIComponent::AddComponentAndResizeContent(engine::Node& content, engine::Node& root,
                                                            const ::Information& information, bool revealed) {
  engine::Node* spawned = pool_->Spawn(m_addInfoItemTemplate, root);
  auto* line = spawned ? spawned->GetComponent<CharacterInfoAddItem>() : nullptr;
  // Without a usable line nothing is resized, so no empty gap appears among the facts.
  if (!line) return;
  const float top = root.Transform().SizeDelta().y;
  // Must come before Height(), since a pooled line still has the size of its last fact.
  line->SetData(information, revealed, context_);
  const float h = line->Height();
  spawned->Transform().SetAnchoredPosition({0, -top});
  m_addInfoItemList.push_back(line);
  engine::RectTransform& r = root.Transform();
  r.SetSizeDelta({r.SizeDelta().x, top + h});
  engine::RectTransform& c = content.Transform();
  c.SetSizeDelta({c.SizeDelta().x, c.SizeDelta().y + h});
}

// Refills the whole panel for one character. The text has to be measured before the facts are
// added, because that step overwrites the content height which each fact then increases.
void CharacterInfoUIComponent::Show(const ::Character& c) {
  shownId_ = c.num;
  // Lines of the previous character may still be listed, for instance when the panel is shown
  // again without having been closed.
  RecycleLines();
  RefreshFont(context_, GetNode(), appliedFont_);
  slide_->SlideIn();
  // The scroll view is reused, so it would otherwise keep the position left by the last profile.
  m_ScrollRect->SetScrollPosition(0);

  titleText->SetText(LangText(c.nameCode));
  informationText->SetText(LangText(c.infoTextID));
  backgroundImage->SetSprite(SourceSprite(context_, c.wallpaperImageCode));
  thumbnailImage->SetSprite(SourceSprite(context_, c.profileImageCode));

  // Both conditions must hold: the character is of the stat type and the clear count is not zero.
  if (c.type == CharacterListUIComponent::kStatType && DataManager::ClearCount() != 0) {
    ShowStat(*statSlider, DataManager::GetCharacterStat(c.num));
    statText->SetText(LangText(vantor::global::Define::FAVOR));
    maxText->SetText(LangText(vantor::global::Define::MAX));
  } else {
    // Hidden explicitly, since the last character shown may have had the bar.
    statSlider->GetNode().SetActive(false);
  }

  // The call returns base plus text, so taking the base off again leaves the text height needed to
  // place the facts.
  const float textHeight = ResizeContentByText(*m_contentRect, *informationText, DEFAULT_CONTENT_H) - DEFAULT_CONTENT_H;
  engine::RectTransform& root = m_addInfoItemRootRect->Transform();
  // A text 150 high puts the first fact 1210 + 150 + 50 = 1410 below the content's top. The bottom
  // margin is already part of the base height, so it stays below the last line.
  root.SetAnchoredPosition({0, -(kTextTop + textHeight + kFactsGap)});
  // Back to zero before any line is added; otherwise the first one would start below the space of
  // the previous character's facts.
  root.SetSizeDelta({root.SizeDelta().x, 0});
  const auto facts = DataBaseManager::Ins().GetInformationsByChar(c.num);
  // A character without facts keeps the height set from the text alone.
  if (!facts || facts->empty()) return;
  const std::vector<int> revealed = DataManager::GetCharacterInfoAddList();
  for (const ::Information& fact : *facts) {
    // A fact that is not in the revealed list still gets a line, in its locked form.
    const bool shown = std::find(revealed.begin(), revealed.end(), fact.num) != revealed.end();
    AddComponentAndResizeContent(*m_contentRect, *m_addInfoItemRootRect, fact, shown);
  }
}

void CharacterInfoUIComponent::Close() {
  // A panel that is not visible makes no click sound and starts no slide.
  if (!slide_->IsVisible()) return;
  UIExtension::Button::PlayClickSound();
  slide_->SlideOut([this] { RecycleLines(); });
}

bool CharacterInfoUIComponent::OnEscClick() {
  if (!slide_->IsVisible()) return false;
  Close();
  return true;
}

bool CharacterInfoUIComponent::IsOpen() const { return slide_->IsOpen(); }

}  // namespace vantor::ui
