/*
 * Spawns modal messages from pooled templates and keeps a handle to the newest one for the back
 * key. The constructor only prepares the templates; Awake creates the pool, so CreateMessage
 * answers null before that. A caller gets a bare message from CreateMessage and fills it through
 * SetupElement. The build functions record each instance they make, which lets ChangeFont reach
 * messages that wait in the pool as well as those on screen.
 */
#include "game/ui/popups/PopupMessageUtility.h"

#include "engine/core/Log.h"
#include "engine/node/Node.h"
#include "game/localisation/FontManager.h"

namespace vantor::UIExtension {

namespace {
PopupMessageUtility* g_instance = nullptr;
}

PopupMessageUtility* PopupMessageUtility::Get() { return g_instance; }

PopupMessageUtility::PopupMessageUtility(PopupMessageLook look) : look_(std::move(look)) {
  popupMessageTemplate = MakeTemplate(MessageType::NoButton, "NoButtonMessage", &BuildNoButtonMessage);
  oneButtonMessageTemplate = MakeTemplate(MessageType::OneButton, "OneButtonMessage", &BuildOneButtonMessage);
  twoButtonMessageTemplate = MakeTemplate(MessageType::TwoButton, "TwoButtonMessage", &BuildTwoButtonMessage);
  noticeMessageTemplate = MakeTemplate(MessageType::Notice, "NoticeMessage", &BuildNoticeMessage);
  ticketCostNoticeTemplate =
      MakeTemplate(MessageType::TicketCostNotice, "TicketCostNoticeMessage", &BuildTicketCostNoticeMessage);
}

PopupMessageUtility::~PopupMessageUtility() {
  // The comparison leaves Get() alone when another utility has woken since and taken the place of
  // this one.
  if (g_instance == this) g_instance = nullptr;
}

engine::NodeTemplate PopupMessageUtility::MakeTemplate(
    MessageType type, const char* name, std::unique_ptr<engine::Node> (*build)(const PopupMessageLook&)) {
  // The template is a member, so the utility outlives every call of its build function.
  auto fn = [this, type, build]() -> std::unique_ptr<engine::Node> {
    auto root = build(look_);
    auto* message = root->GetComponent<PopupMessage>();
    // The pool is looked up when a message is built, not when the template is made, because the
    // constructor makes the templates before Awake creates the pool.
    message->SetPool(pool_.Get());
    built_[static_cast<size_t>(type)].emplace_back(message);
    // A message built after a font change has to catch up here, since ChangeFont only walks the
    // instances that existed when it ran.
    if (fontManager_ && TakesFontChanges(type)) fontManager_->ChangeTextFont(root.get());
    return root;
  };
  return engine::NodeTemplate{name, std::move(fn)};
}

void PopupMessageUtility::Awake() {
  g_instance = this;
  engine::Node& poolNode = GetNode().CreateChild("MessagePool");
  auto& pool = poolNode.AddComponent<engine::pool::ObjectPool>();
  // Set before the pools are filled, so that messages built during CreatePool receive a pool to go
  // back to.
  pool_ = engine::ComponentHandle<engine::pool::ObjectPool>(&pool);
  // The ticket-cost template is not prepared here; its first instance is left to Spawn in
  // CreateMessage.
  for (const engine::NodeTemplate* t :
       {&popupMessageTemplate, &oneButtonMessageTemplate, &twoButtonMessageTemplate, &noticeMessageTemplate}) {
    pool.CreatePool(*t, 1);
  }
  FindPopUpRoot();
}

void PopupMessageUtility::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

engine::Node* PopupMessageUtility::FindPopUpRoot() {
  // When the remembered root no longer resolves, the whole tree is searched again from its top.
  if (engine::Node* root = _popUpRootObj.Get()) return root;
  if (engine::Node* found = GetNode().Root().FindWithTag(kPopUpRootTag)) {
    _popUpRootObj = found->GetHandle();
    return found;
  }
  return nullptr;
}

const engine::NodeTemplate* PopupMessageUtility::TemplateOf(MessageType type) const {
  switch (type) {
    case MessageType::NoButton: return &popupMessageTemplate;
    case MessageType::OneButton: return &oneButtonMessageTemplate;
    case MessageType::TwoButton: return &twoButtonMessageTemplate;
    case MessageType::Notice: return &noticeMessageTemplate;
    case MessageType::TicketCostNotice: return &ticketCostNoticeTemplate;
  }
  // Reached by a number cast to MessageType that matches no case; CreateMessage reports it and
  // answers null.
  return nullptr;
}

bool PopupMessageUtility::TakesFontChanges(MessageType type) {
  return type == MessageType::NoButton || type == MessageType::OneButton || type == MessageType::TwoButton;
}

PopupMessage* PopupMessageUtility::CreateMessage(MessageType messageType) {
  const engine::NodeTemplate* nodeTemplate = TemplateOf(messageType);
  engine::pool::ObjectPool* pool = pool_.Get();
  if (!nodeTemplate) {
    engine::Log::Error("PopupMessageUtility::CreateMessage: no message type ", static_cast<int>(messageType));
    return nullptr;
  }
  if (!pool) {
    engine::Log::Error("PopupMessageUtility::CreateMessage: the utility is not awake (its node is inactive)");
    return nullptr;
  }
  engine::Node* parent = FindPopUpRoot();
  if (!parent) {
    // The flag limits the error to one report, while the root is still looked for at each message,
    // so one that appears later is used from then on.
    if (!missingRootReported_) {
      engine::Log::Error("PopupMessageUtility: no node tagged \"", kPopUpRootTag,
                         "\" in the interface; messages are shown under the utility's node");
      missingRootReported_ = true;
    }
    parent = &GetNode();
  }
  engine::Node* instance = pool->Spawn(*nodeTemplate, *parent);
  if (!instance) return nullptr;
  // Being the last sibling puts the new message in front of those already under the same parent.
  instance->SetAsLastSibling();
  engine::RectTransform& t = instance->Transform();
  // A pooled instance may come back with the position and scale of its last use.
  t.SetAnchoredPosition({0, 0});
  t.SetLocalScale({1, 1});
  auto* message = instance->GetComponent<PopupMessage>();
  // The newest message becomes current even if the one before is still showing; Close then acts on
  // the newest alone.
  m_currentPopup = engine::ComponentHandle<PopupMessage>(message);
  return message;
}

bool PopupMessageUtility::Close() {
  PopupMessage* current = m_currentPopup.Get();
  // A message already disposed by other means, such as a tap, does not use up the back key.
  if (!current || !current->IsShowing()) return false;
  // A message that ignores the back key stays, and the key is taken (nothing behind it reacts).
  if (current->ignoreBackKey) return true;
  current->Dispose();
  // The close callback may have opened the next message; only the disposed one is forgotten.
  if (m_currentPopup.Get() == current && !current->IsShowing()) m_currentPopup = {};
  return true;
}

void PopupMessageUtility::ChangeFont(Manager::FontManager& myFontManager) {
  fontManager_ = &myFontManager;
  for (MessageType type : {MessageType::NoButton, MessageType::OneButton, MessageType::TwoButton}) {
    auto& list = built_[static_cast<size_t>(type)];
    // Handles of destroyed messages are dropped first, because the loop below dereferences each
    // one unchecked.
    std::erase_if(list, [](const engine::ComponentHandle<PopupMessage>& h) { return !h; });
    for (const auto& handle : list) handle->ChangeFont(myFontManager);
  }
}

}  // namespace vantor::UIExtension
