// The autoplay transcript: what the chat shows, the overlays, the commands and the scenes, as
// lines of text (the speaker, the text in the run's language, the record's number).
#include <ostream>

#include "engine/core/Format.h"
#include "game/localisation/StringTable.h"
#include "game/progress/DataManager.h"
#include "game/startup/AutoplayDriver.h"
#include "game/story/ChatText.h"
#include "game/story/ScriptValue.h"
#include "game/story/TagNames.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using vantor::util::DataManager;

// Puts the spaces after each newline, so later lines of a text start under its first character
// rather than under the record number. With the head "[105001] " and no speaker the indent is 9.
std::string IndentedText(const std::string& text, size_t indent) {
  std::string out;
  for (char c : text) {
    out.push_back(c);
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

// An id without an End record gives an empty subtitle, so the ending line is still written.
std::string EndSubtitle(int id) {
  const ::End* end = DataBaseManager::Ins().GetEnd(id);
  return end ? Manager::StringTable().Lang(end->subtitleCode).content : std::string();
}

void AutoplayDriver::OnRecordShown(const ChatData& r) {
  const auto type = static_cast<NodeType>(r.type);
  // These types are counted here although they print nothing, so the record count does not depend
  // on a line being written.
  if (type == NodeType::Stat || type == NodeType::Image_ForcePopup || type == NodeType::NormalDialog_Focused) {
    CountRecord();
    return;  // no text of its own, or printed with its overlay
  }
  std::string head = engine::Format("[{0}] ", r.num);
  switch (type) {
    case NodeType::SystemMessage:
    case NodeType::SystemMessage2:
      // The extra 3 is the width of "-- ", which stands between the head and the text.
      out_ << head << "-- " << IndentedText(ChatText::ForRecord(r), head.size() + 3) << " --\n";
      break;
    case NodeType::Image:
    case NodeType::Artifact:
      out_ << head << "(picture) " << Manager::StringTable().ChatLang(r.num).content << "\n";
      break;
    default: {
      const std::string speaker = ChatText::Speaker(r);
      const std::string lead = head + (speaker.empty() ? "" : speaker + ": ");
      out_ << lead << IndentedText(ChatText::ForRecord(r), lead.size()) << "\n";
      break;
    }
  }
  CountRecord();
}

void AutoplayDriver::OnOverlay(ePopoverUI overlay, const ChatData& r) {
  std::string head = engine::Format("[{0}] ", r.num);
  const std::string speaker = ChatText::Speaker(r);
  switch (overlay) {
    case ePopoverUI::monologPopoverUIComponent: {
      const std::string lead = head + "(monologue) " + (speaker.empty() ? "" : speaker + ": ");
      out_ << lead << IndentedText(ChatText::ForRecord(r), lead.size()) << "\n";
      // Monologues and video clips are counted at their overlay. The focused and picture overlays
      // leave the count alone, because OnRecordShown counts NormalDialog_Focused and
      // Image_ForcePopup records itself.
      CountRecord();
      break;
    }
    case ePopoverUI::focusedChatPopoverUIComponent: {
      const std::string lead = head + "(focused) " + (speaker.empty() ? "" : speaker + ": ");
      out_ << lead << IndentedText(Manager::StringTable().ChatLang(r.num).content, lead.size()) << "\n";
      break;
    }
    case ePopoverUI::imagePopoverUIComponent:
      out_ << head << "(picture overlay) " << Manager::StringTable().ChatLang(r.num).content << "\n";
      break;
    case ePopoverUI::animationPopoverUIComponent:
      out_ << head << "(video clip)\n";
      CountRecord();
      break;
    default: break;
  }
}

// Keeps the character's stat from before the command, for OnCommandDone to print beside the new
// one. It has to be read here, since afterwards only the changed value is left in DataManager.
void AutoplayDriver::OnCommand(Command c, Parameter p, const std::string& value) {
  if (p == Parameter::Character) {
    auto pair = ScriptValue::Pair(value);
    statBefore_ = pair ? DataManager::GetCharacterStat(pair->first) : 0;
  }
  (void)c;
}

void AutoplayDriver::OnCommandDone(Command c, Parameter p, const std::string& value) {
  // The listener hears of the command before its transcript line is written.
  if (options_.listener) options_.listener->OnCommand(c, p, value);
  out_ << "    * " << CommandName(c) << " " << ParameterName(p);
  if (!value.empty()) out_ << " " << value;
  // Unlock and Disable get no stat note. For other character commands the old value comes from
  // OnCommand and the new one is read now: 10 before and 15 after for character 2 prints "(stat of
  // character 2: 10 -> 15)". A value that does not parse as a pair adds nothing.
  if (p == Parameter::Character && c != Command::Unlock && c != Command::Disable) {
    if (auto pair = ScriptValue::Pair(value))
      out_ << " (stat of character " << pair->first << ": " << statBefore_ << " -> "
           << DataManager::GetCharacterStat(pair->first) << ")";
  } else if (p == Parameter::Event) {
    // When the value holds no number, the current chat id is printed as the event.
    if (!ScriptValue::Int(value)) out_ << " (event " << DataManager::Id() << ")";
  } else if (c == Command::Show && p == Parameter::PushAlram) {
    if (auto v = ScriptValue::Int(value)) out_ << " (banner: " << Manager::StringTable().Lang(*v).content << ")";
  }
  out_ << "\n";
}

// Reports a scene and leaves a mark in the driver: dream2Open_ for an interlude, ending_ for an
// ending. The callback parameter is unnamed and is not called here.
void AutoplayDriver::Show(int id, int type, std::function<void(int)>) {
  if (options_.listener) {
    using Scene = AutoplayListener::Scene;
    // Any type other than the interlude and the route ending is reported as a dream ending, the
    // same split as used for the line and ending_ below.
    options_.listener->OnScene(type == kDreamInterludeScene ? Scene::Interlude
                               : type == kRouteEndingScene  ? Scene::RouteEnding
                                                            : Scene::DreamEnding,
                               id);
  }
  if (type == kDreamInterludeScene) {
    out_ << "= DREAM INTERLUDE " << id << "\n";
    // Returns before ending_ is touched, so an interlude is not taken for an ending.
    dream2Open_ = true;
    return;
  }
  out_ << "= ENDING " << (type == kRouteEndingScene ? "route " : "dream ") << id << ": " << EndSubtitle(id) << " (chat id now "
       << DataManager::Id() << ", clears " << DataManager::ClearCount() << ")\n";
  ending_ = type == kRouteEndingScene ? Ending::Route : Ending::Dream;
}

}  // namespace vantor::ui
