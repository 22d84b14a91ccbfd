#pragma once
// Makes modal message boxes from five templates and remembers the one made last, so the back key
// can close it. One instance: it makes itself Get() when it wakes.
//
// The templates (and the pool of their instances, on a child node "MessagePool") belong to the
// utility; messages are placed under the interface node tagged "PopUpRoot", found in the
// utility's tree when it wakes (or at the first message, if the root comes later).
#include <array>
#include <vector>
#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"
#include "engine/pool/ObjectPool.h"
#include "game/localisation/IChangeFont.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/popups/PopupTemplates.h"

namespace vantor::UIExtension {

class PopupMessageUtility : public engine::Component, public Manager::IChangeFont {
 public:
  enum class MessageType : int { NoButton = 0, OneButton = 1, TwoButton = 2, Notice = 3, TicketCostNotice = 4 };

  static constexpr const char* kPopUpRootTag = "PopUpRoot";

  // The instance made last and not yet destroyed; null when there is none.
  static PopupMessageUtility* Get();

  explicit PopupMessageUtility(PopupMessageLook look = {});
  ~PopupMessageUtility() override;

  engine::NodeTemplate popupMessageTemplate;      // NoButton
  engine::NodeTemplate oneButtonMessageTemplate;
  engine::NodeTemplate twoButtonMessageTemplate;
  engine::NodeTemplate noticeMessageTemplate;
  engine::NodeTemplate ticketCostNoticeTemplate;

  // A message of the type, shown under the popup root and made current; null for a value
  // outside the five types.
  PopupMessage* CreateMessage(MessageType messageType);
  // The back key: disposes the current message if it is showing (one that ignores the back key
  // stays, and true is answered); false when there is nothing to close.
  bool Close();
  // Applies the current font to the no-button, one-button and two-button messages, waiting or
  // shown, and to those made later.
  void ChangeFont(Manager::FontManager& myFontManager) override;

  // Places messages under this node instead of the tagged one (a popup root on another canvas).
  void SetPopUpRoot(engine::Node& root) { _popUpRootObj = root.GetHandle(); }

  PopupMessage* CurrentPopup() const { return m_currentPopup.Get(); }
  engine::Node* PopUpRoot() const { return _popUpRootObj.Get(); }
  engine::pool::ObjectPool* Pool() const { return pool_.Get(); }
  const PopupMessageLook& Look() const { return look_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  const engine::NodeTemplate* TemplateOf(MessageType type) const;
  engine::NodeTemplate MakeTemplate(MessageType type, const char* name,
                                    std::unique_ptr<engine::Node> (*build)(const PopupMessageLook&));
  engine::Node* FindPopUpRoot();
  static bool TakesFontChanges(MessageType type);

  PopupMessageLook look_;
  engine::ComponentHandle<PopupMessage> m_currentPopup;
  engine::NodeHandle _popUpRootObj;
  engine::ComponentHandle<engine::pool::ObjectPool> pool_;
  // Every message built, by type (for font changes of messages waiting in the pool).
  std::array<std::vector<engine::ComponentHandle<PopupMessage>>, 5> built_;
  Manager::FontManager* fontManager_ = nullptr;  // the last one given to ChangeFont; lives for the run
  bool missingRootReported_ = false;
};

}  // namespace vantor::UIExtension
