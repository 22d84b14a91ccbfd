#pragma once
// The chat cell templates by name (the eChatCellViewTemplate member names). Each template is a
// function that builds a cell's nodes; the list view makes and recycles cells by template. The
// default templates are registered when the manager is made, each from one struct of tunable
// values with defaults; a caller may register its own under a name to replace one.
//
// One instance lives with the application root; it registers itself as Ins() while it exists.
// The templates it hands out are owned by it and stay at the same address while it lives.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/node/Geometry.h"
#include "engine/node/NodeTemplate.h"
#include "engine/platform/RenderDevice.h"
#include "engine/resource/Sprite.h"

namespace engine::ui {
class ListView;
}
namespace vantor::ui {
class ChatCellView;
class ChatUIComponent;
}  // namespace vantor::ui

// Speech bubbles (NormalDialog_*) and system lines (SystemMessage_*).
struct NormalDialogTemplate {
  float maxWidth = 720;
  engine::Vec2 textPadding{88, 88};
  float contentPaddingHeight = 0;
  bool adjustImageRectWidth = true;
  bool m_nbsp = false;
  float fontSize = 40;
  float sideMargin = 40;
  engine::Color bubble{255, 255, 255, 255};     // the others' side and the centre
  engine::Color ownBubble{255, 226, 92, 255};   // the player's side
  engine::Color ink{34, 36, 48, 255};
  // The left column the speakers' avatars take beside the others' bubbles (0: none).
  float avatarColumn = 0;
  // The tails of the first bubble of a group, drawn at its top outer corner (null: no tails).
  engine::SpritePtr tailLeft;
  engine::SpritePtr tailRight;
  // A centred record is a document or a quote, not a speaker: a paper card with a rule at its left.
  engine::Color document{250, 246, 234, 255};
  engine::Color documentRule{214, 122, 150, 255};
  float documentRuleWidth = 8;

  // The defaults of the system lines: centred pills in light ink.
  static NormalDialogTemplate SystemLine();
};

// Pictures (Image_*, Artifact_*).
struct ImageTemplate {
  float imageMaxWidth = 600;
  float imageMaxHeight = 600;
  float contentPaddingHeight = 24;
  float sideMargin = 40;
  float avatarColumn = 0;  // as NormalDialogTemplate's: left pictures move past the avatars
};

// The speaker-name cells (Thumbnail_*).
struct ThumbnailTemplate {
  float nameFontSize = 32;
  float nameWidth = 720;
  float sideMargin = 52;
  float thumbnailSize = 88;       // the avatar, beside the group's first bubble
  float avatarGap = 16;           // between the avatar and the bubble
  float listSpacing = 16;         // the list's spacing: the avatar's top meets the bubble's
  engine::Color nameInk{240, 242, 248, 255};
};

// The choice cells (Select_*).
struct SelectTemplate {
  float maxTextWidth = 800;
  engine::Vec2 textPadding{368, 72};  // the cost badge and a gap on both sides of the centred label
  float contentPaddingHeight = 48;
  float fontSize = 40;
  float badgeFontSize = 32;
  std::string ticketSprite = "UI/ic_ticket";  // the badge's ticket picture (none when missing)
  float ticketSize = 36;
  float badgeWidth = 124;   // the badge's pill, at the button's right inside its padding
  float badgeInset = 24;    // between the badge and the button's right edge
  engine::Color badgeBacking{14, 18, 40, 110};
  engine::Color button{88, 118, 226, 255};
  engine::Color ink{240, 242, 248, 255};
  engine::Color badgeInk{255, 236, 150, 255};
};

class TemplateManager {
 public:
  using Build = std::function<std::unique_ptr<engine::Node>()>;

  // Registers the default templates; bubble is the bubbles' sliced picture (null: plain boxes).
  explicit TemplateManager(engine::SpritePtr bubble = nullptr, NormalDialogTemplate dialog = {},
                           NormalDialogTemplate system = NormalDialogTemplate::SystemLine(), ImageTemplate image = {}, ThumbnailTemplate thumbnail = {},
                           SelectTemplate select = {});
  ~TemplateManager();
  TemplateManager(const TemplateManager&) = delete;
  TemplateManager& operator=(const TemplateManager&) = delete;

  static TemplateManager* Ins();

  // The sliced bubble picture the templates were made with (null: plain boxes).
  const engine::SpritePtr& Bubble() const { return bubble_; }

  // Adds or replaces the template of that name.
  void Register(const std::string& name, Build build);
  // The template of that name; null when none is registered.
  const engine::NodeTemplate* Find(std::string_view name) const;

  // A cell of template member _id + _position obtained from list (a recycled one when there is
  // one) and initialised for _component; null when the value names no registered template, or
  // the template's cell has no ChatCellView.
  vantor::ui::ChatCellView* GetChatCellView(vantor::ui::ChatUIComponent& _component, engine::ui::ListView& list,
                                            int _id, int _position);

 private:
  void RegisterDefaults(const engine::SpritePtr& bubble, const NormalDialogTemplate& dialog,
                        const NormalDialogTemplate& system, const ImageTemplate& image, const ThumbnailTemplate& thumbnail, const SelectTemplate& select);

  std::map<std::string, engine::NodeTemplate, std::less<>> templates_;
  engine::SpritePtr bubble_;
};
