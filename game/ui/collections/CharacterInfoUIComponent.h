#pragma once
// The character profile panel: wallpaper, portrait, name, the profile text, the affection bar
// (type 1, only once the game has been cleared), and a line per extra fact, revealed or locked.
// The content's height follows the laid-out profile text and the fact lines, so it scrolls to
// the end of any profile. Slides in from the right; the back key closes it third.
//
// Fact lines come from a pool on the panel. They go back to it when the panel has slid out (so
// it slides out whole) or is hidden at once, and when it shows another character.
#include <string>
#include <vector>

#include "engine/node/NodeTemplate.h"
#include "engine/ui/PointerEvents.h"
#include "game/tables/Character.h"
#include "game/tables/Information.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine::ui
namespace engine::pool { class ObjectPool; }
namespace vantor::UIExtension { class Button; }

namespace vantor::ui {

class CharacterInfoAddItem;
class SidePanelSlide;

class CharacterInfoUIComponent : public GamePanel, public engine::ui::IPointerClickHandler {
 public:
  static CharacterInfoUIComponent& Build(engine::Node& parent, const ScreenContext& context);

  explicit CharacterInfoUIComponent(const ScreenContext& context) : context_(context) {}

  engine::ui::ScrollRect* m_ScrollRect = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Image* backgroundImage = nullptr;
  engine::ui::Image* thumbnailImage = nullptr;
  engine::ui::Slider* statSlider = nullptr;
  engine::ui::Text* statText = nullptr;
  engine::ui::Text* maxText = nullptr;
  engine::ui::Text* informationText = nullptr;
  engine::Node* m_contentRect = nullptr;
  engine::Node* m_addInfoItemRootRect = nullptr;
  engine::NodeTemplate m_addInfoItemTemplate;
  std::vector<CharacterInfoAddItem*> m_addInfoItemList;
  float DEFAULT_CONTENT_H = 2100;
  UIExtension::Button* closeButton = nullptr;

  engine::RectTransform& RectTransform() const { return Transform(); }

  void Initialize(GameUIComponent& game) override;
  void ResetPanel();
  void Show(const ::Character& c);
  void Close() override;
  bool OnEscClick() override;
  bool IsOpen() const override;
  void OnPointerClick(engine::ui::PointerEventData&) override {}

  // The content height for a text: base plus one line advance per laid-out line of the text at
  // its own width (the real wrapped lines, however long the words of the language).
  static float ResizeContentByText(engine::Node& content, engine::ui::Text& text, float baseHeight);
  // Adds a fact line under root and grows the content by its height.
  void AddComponentAndResizeContent(engine::Node& content, engine::Node& root, const ::Information& information,
                                    bool revealed);

  SidePanelSlide& Slide() const { return *slide_; }
  int ShownId() const { return shownId_; }
  engine::pool::ObjectPool& Pool() const { return *pool_; }

 private:
  void RecycleLines();

  ScreenContext context_;
  SidePanelSlide* slide_ = nullptr;
  engine::pool::ObjectPool* pool_ = nullptr;
  std::string appliedFont_;
  int shownId_ = -1;
};

}  // namespace vantor::ui
