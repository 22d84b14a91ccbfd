#include "game/story/StoryEndingPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatUIComponent.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

namespace eui = engine::ui;
using vantor::util::DataManager;

namespace {

class PanelTap : public engine::Component, public eui::IPointerClickHandler {
 public:
  explicit PanelTap(StoryEndingPanel* panel) : panel_(panel) {}
  void OnPointerClick(eui::PointerEventData&) override { panel_->OnTap(); }

 private:
  StoryEndingPanel* panel_;
};

eui::Text& AddText(engine::Node& parent, const char* name, float y, float height, float size, engine::Color color) {
  engine::Node& n = parent.CreateChild(name);
  n.Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
  n.Transform().SetPivot({0.5f, 0.5f});
  n.Transform().SetAnchoredPosition({0, y});
  n.Transform().SetSizeDelta({-120, height});
  auto& text = n.AddComponent<eui::Text>();
  engine::text::TextStyle style;
  style.fontSize = size;
  style.color = color;
  style.alignment = engine::text::TextAlignment::MiddleCenter;
  text.SetStyle(style);
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace

StoryEndingPanel::StoryEndingPanel(engine::Node& parent, ChatUIComponent& chat) : chat_(chat) {
  panel_ = &parent.CreateChild("Story Ending");
  panel_->Transform().SetStretch();
  panel_->AddComponent<eui::Image>().SetColor({12, 14, 24, 240});
  panel_->AddComponent<PanelTap>(this);
  engine::Node& picture = panel_->CreateChild("Picture");
  picture.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  picture.Transform().SetAnchoredPosition({0, 380});
  picture.Transform().SetSizeDelta({800, 600});
  picture.AddComponent<eui::Image>().SetColor({60, 66, 92, 255});
  AddText(picture, "Name", 0, 600, 36, {200, 206, 226, 255}).GetNode().Transform().SetAnchoredPosition({0, 0});
  AddText(*panel_, "Title", -60, 120, 72, {255, 255, 255, 255});
  AddText(*panel_, "Subtitle", -190, 120, 44, {220, 224, 236, 255});
  AddText(*panel_, "Continue", -700, 80, 34, {170, 176, 196, 255});
  panel_->SetActive(false);
}

bool StoryEndingPanel::IsShowing() const { return panel_->ActiveSelf(); }

void StoryEndingPanel::Open(int id, int type, const std::string& title, const std::string& subtitle,
                            const std::string& picture) {
  m_value = id;
  m_type = type;
  panel_->Find("Title")->GetComponent<eui::Text>()->SetText(title);
  panel_->Find("Subtitle")->GetComponent<eui::Text>()->SetText(subtitle);
  panel_->Find("Picture/Name")->GetComponent<eui::Text>()->SetText(picture);
  panel_->Find("Continue")->GetComponent<eui::Text>()->SetText("Tap to continue");
  panel_->SetAsLastSibling();
  panel_->SetActive(true);
}

void StoryEndingPanel::Show(int id, int _type, std::function<void(int)> _callback) {
  if (_type != 4 && _type != 5 && _type != 13) return;
  onComplete = std::move(_callback);
  const ::End* end = DataBaseManager::Ins().GetEnd(id);
  const std::string subtitle = end ? Manager::StringTable().Lang(end->subtitleCode).content : std::string();
  const std::string picture = end ? DataBaseManager::Ins().GetSourceList(end->imageCode).Image : std::string();
  const char* title = _type == 4 ? "The End" : _type == 5 ? "A Dream" : "";
  Open(id, _type, title, subtitle, picture);
}

void StoryEndingPanel::MoveToDeathScene(int myValue) {
  onComplete = nullptr;
  const ::End* end = DataBaseManager::Ins().GetEnd(myValue);
  Open(myValue, kDeathType, Manager::StringTable().Lang(myValue).content,
       end ? Manager::StringTable().Lang(end->subtitleCode).content : std::string(),
       end ? DataBaseManager::Ins().GetSourceList(end->imageCode).Image : std::string());
  chat_.StopChat();
}

void StoryEndingPanel::OnTap() {
  if (!IsShowing()) return;
  panel_->SetActive(false);
  const int type = m_type;
  auto callback = std::move(onComplete);
  onComplete = nullptr;
  ChapterLoader* loader = ChapterLoader::Ins();
  switch (type) {
    case 13:
      chat_.OnComponentAppears();
      break;
    case 5:
      if (loader) loader->NextChapterStart();
      break;
    default:  // a route ending or a death: the story goes on at the reset id
      if (loader) loader->ResetChatDataPoc(DataManager::Id());
      break;
  }
  if (callback) callback(type);
}

}  // namespace vantor::ui
