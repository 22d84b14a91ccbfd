#pragma once
// Read-aloud: while the option is on, each new chat message is spoken in the game's language,
// its speaker's name first, through the speech library (espeak-ng). The music and effects are
// lowered while it speaks (the audio manager's duck). Without a sound device (headless runs)
// the spoken text goes to the log instead, so a run can be checked without hearing it.
//
// It listens to the game screen's chat (ChatUIComponent::AddObserver); the game screen's
// builder owns it and removes it from the chat before either goes.
#include <memory>
#include <string>

#include "engine/speech/SpeechSynthesizer.h"
#include "game/localisation/Languages.h"
#include "game/story/ChatObserver.h"

namespace engine {
class Engine;
}
namespace Manager {
class AccessibilityOptions;
}

namespace vantor::media {

class ReadAloud final : public vantor::ui::ChatObserver {
 public:
  static constexpr int kWordsPerMinute = 165;

  ReadAloud(engine::Engine& engine, Manager::AccessibilityOptions& options);
  ~ReadAloud() override;
  ReadAloud(const ReadAloud&) = delete;
  ReadAloud& operator=(const ReadAloud&) = delete;

  // The espeak-ng voice of a language.
  static std::string VoiceFor(vantor::data::Languages language);
  // What is spoken for a record: "Name: text" for a bubble, the text of a system line, the
  // caption of a picture; empty for what has nothing to say (choices, blanks, stats).
  static std::string SpokenText(const ChatData& record);

  // Speaks text now (when the option is on): logged always, sounded when a device is open. A
  // line still speaking is cut off by the next one once that is ready.
  void Say(const std::string& text);

  void OnRecordShown(const ChatData& record) override;
  void OnOverlay(vantor::ui::ePopoverUI overlay, const ChatData& record) override;
  void OnChoiceOffered(const ChatData& record) override;

 private:
  engine::Engine& engine_;
  Manager::AccessibilityOptions& options_;
  int subscription_ = 0;
  std::unique_ptr<engine::speech::SpeechWorker> worker_;  // made on the first line spoken
};

}  // namespace vantor::media
