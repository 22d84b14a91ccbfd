/*
 * Turns chat events into speech. The observer methods pick which records to speak, SpokenText
 * builds the line, and Say hands it with the language's voice to a worker, whose callback plays
 * the finished samples through the audio manager. Synthesis takes time, so the option is read
 * before the request and again when the result arrives. The subscription made in the constructor
 * covers a line that is already playing when the option goes off.
 */
#include "game/media/ReadAloud.h"

#include "engine/audio/AudioManager.h"
#include "engine/audio/WaveFile.h"
#include "engine/core/Log.h"
#include "engine/frame/Engine.h"
#include "game/localisation/StringTable.h"
#include "game/progress/AccessibilityOptions.h"
#include "game/progress/DataManager.h"
#include "game/story/ChatText.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/TagManager.h"
#include "game/tables/ChatData.h"

namespace vantor::media {
namespace {

using NodeType = TagManager::Table::Tag::NodeType;
using vantor::data::Languages;

// Line breaks become pauses; the voice reads a full stop as one.
std::string AsOneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

ReadAloud::ReadAloud(engine::Engine& engine, Manager::AccessibilityOptions& options)
    : engine_(engine), options_(options) {
  // Turning the option off silences the line speaking and drops the ones waiting.
  subscription_ = options_.Subscribe([this](Manager::AccessibilityOptions::Option option) {
    // Two cases leave here: another option changed, or read-aloud was switched on, which needs no
    // action.
    if (option != Manager::AccessibilityOptions::Option::ReadAloud || options_.ReadAloud()) return;
    // worker_ is null until Say first needs it.
    if (worker_) worker_->DropPending();
    if (auto* audio = engine::audio::AudioManager::Instance()) audio->StopVoice();
  });
}

// The subscribed lambda captures this, so it must be removed before the object goes.
ReadAloud::~ReadAloud() { options_.Unsubscribe(subscription_); }

std::string ReadAloud::VoiceFor(Languages language) {
  switch (language) {
    case Languages::KOR: return "ko";
    case Languages::ENG: return "en-us";
    case Languages::JPN: return "ja";
    case Languages::CNT: return "cmn";  // Mandarin reads traditional characters too
    case Languages::CNS: return "cmn";
    case Languages::PRT: return "pt-br";
    case Languages::GER: return "de";
    case Languages::FRE: return "fr-fr";
    case Languages::RUS: return "ru";
    case Languages::ESP: return "es";
    case Languages::IDN: return "id";
    case Languages::THA: return "th";
    case Languages::VNM: return "vi";
    case Languages::TUR: return "tr";
    // NONE has no voice of its own and takes the English one below, as does a value outside the
    // enumeration.
    case Languages::NONE: break;
  }
  return "en-us";
}

std::string ReadAloud::SpokenText(const ChatData& record) {
  switch (static_cast<NodeType>(record.type)) {
    case NodeType::NormalDialog:
    case NodeType::NormalDialog_Focused:
    case NodeType::Monolog:
    case NodeType::Animation: {
      const std::string text = AsOneLine(vantor::ui::ChatText::ForRecord(record));
      // Tested before the speaker is added, or an empty bubble would be spoken as a bare name.
      if (text.empty()) return {};
      const std::string speaker = vantor::ui::ChatText::Speaker(record);
      return speaker.empty() ? text : speaker + ": " + text;
    }
    case NodeType::SystemMessage:
    case NodeType::SystemMessage2:
      return AsOneLine(vantor::ui::ChatText::ForRecord(record));
    case NodeType::Image:
    case NodeType::Image_ForcePopup:
    case NodeType::Artifact:
      // The caption is the chat text stored under the record's own number.
      return AsOneLine(Manager::StringTable().ChatLang(record.num).content);
    case NodeType::Select:
    case NodeType::Select3:
    case NodeType::Select4:
    case NodeType::Select1: {
      // The choices with their numbers, which the keys 1 to 4 pick.
      std::string spoken;
      int number = 1;
      // Choices "Yes" and "No" become "1: Yes. 2: No"; the separator goes in only once spoken has
      // content, so none leads the line.
      for (const std::string& choice : vantor::ui::ChatText::Choices(record)) {
        if (!spoken.empty()) spoken += ". ";
        spoken += std::to_string(number++) + ": " + AsOneLine(choice);
      }
      return spoken;
    }
    default:
      return {};
  }
}

void ReadAloud::Say(const std::string& text) {
  // Empty text is how SpokenText marks a record with nothing to say, so callers need no check of
  // their own.
  if (text.empty() || !options_.ReadAloud()) return;
  engine::Log::Info("read aloud: ", text);
  auto* audio = engine::audio::AudioManager::Instance();
  if (!audio || !audio->HasSound()) return;  // nothing would be heard
  // Made only past the checks above, so a run without sound creates no worker.
  if (!worker_) worker_ = std::make_unique<engine::speech::SpeechWorker>(engine_.MainThread());
  // Only the newest line matters: one still waiting to be synthesized is stale.
  worker_->DropPending();
  const std::string voice = VoiceFor(vantor::util::DataManager::LanguageSetting());
  worker_->SpeakAsync(text, voice, kWordsPerMinute, [this](engine::Result<engine::speech::SpeechAudio> spoken) {
    if (!spoken) {
      engine::Log::Warning("read aloud: ", spoken.ErrorMessage());
      return;
    }
    // The option may have been turned off during synthesis. DropPending removes waiting lines;
    // this check keeps one already in progress from being played.
    if (!options_.ReadAloud()) return;
    const engine::speech::SpeechAudio& line = spoken.Value();
    if (auto* mixer = engine::audio::AudioManager::Instance()) {
      mixer->PlayVoice(engine::audio::MonoWaveBytes(line.samples, line.sampleRate));
    }
  });
}

void ReadAloud::OnRecordShown(const ChatData& record) {
  const auto type = static_cast<NodeType>(record.type);
  // A focused bubble was spoken when its overlay opened.
  if (type == NodeType::NormalDialog_Focused) return;
  Say(SpokenText(record));
}

void ReadAloud::OnChoiceOffered(const ChatData& record) { Say(SpokenText(record)); }

void ReadAloud::OnOverlay(vantor::ui::ePopoverUI overlay, const ChatData& record) {
  using vantor::ui::ePopoverUI;
  // Other overlays stay silent. The focused one is handled here because OnRecordShown skips that
  // record type.
  if (overlay == ePopoverUI::monologPopoverUIComponent || overlay == ePopoverUI::focusedChatPopoverUIComponent ||
      overlay == ePopoverUI::animationPopoverUIComponent) {
    Say(SpokenText(record));
  }
}

}  // namespace vantor::media
