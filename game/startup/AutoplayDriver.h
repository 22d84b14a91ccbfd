#pragma once
// The autoplay run: the chat's observer, its host and the story scenes it hands over to. The
// run loop and the scenes' flow are in AutoplayDriver.cpp, the transcript of what the chat does
// in AutoplayTranscript.cpp, the choice policy in AutoplayChoice.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include "engine/frame/Engine.h"
#include "game/startup/AppMain.h"
#include "game/startup/Autoplay.h"
#include "game/startup/AutoplayEarn.h"
#include "game/story/AutoplayListener.h"
#include "game/story/ChatHost.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ModelChatScroller.h"
#include "game/tables/ChatData.h"

namespace vantor::ui {

// The continuation lines of a multi-line text indented under its first line.
std::string IndentedText(const std::string& text, size_t indent);
// The subtitle of an ending, in the current language.
std::string EndSubtitle(int id);

class AutoplayDriver : public ChatHost,
                       public ChatObserver,
                       public IEndUIComponent,
                       public IDream2UIComponent,
                       public IDeathSceneMove {
 public:
  using Tag = TagManager::Table::Tag;
  using NodeType = Tag::NodeType;
  using Command = Tag::Command;
  using Parameter = Tag::Parameter;

  AutoplayDriver(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out)
      : engine_(engine), options_(options), out_(out), random_(options.randomSeed.value_or(0)) {}

  int Run();

  // ChatObserver
  void OnRecordStarted(const ChatData& r) override {
    // Records without a cell or an overlay only run commands; they count towards --max-records too.
    const auto type = static_cast<NodeType>(r.type);
    if (type == NodeType::Blank || type == NodeType::Blank_Playsound) CountRecord();
    if (options_.listener) options_.listener->OnRecord(r);
  }
  void OnRecordShown(const ChatData& r) override;
  void OnOverlay(ePopoverUI overlay, const ChatData& r) override;
  void OnChoiceOffered(const ChatData& r) override {
    pendingChoice_ = &r;
    CountRecord();
  }
  void OnCommand(Command c, Parameter p, const std::string& value) override;
  void OnCommandDone(Command c, Parameter p, const std::string& value) override;
  void OnChainEnded(int chatId, ChainEnd reason) override {
    chainEnd_ = reason;
    chainEndId_ = chatId;
  }

  // The story scenes.
  void Show(int id, int type, std::function<void(int)>) override;  // the end screen and the interlude
  void MoveToDeathScene(int myValue) override {
    out_ << "= DEATH " << myValue << ": " << EndSubtitle(myValue) << "\n";
    if (options_.listener) options_.listener->OnScene(AutoplayListener::Scene::Death, myValue);
    ending_ = Ending::Death;
    lastDeath_ = myValue;
    chat_.SaveChatDataList().clear();  // the game screen is left; its return rebuilds the chat
  }

 private:
  enum class Ending { None, Route, Dream, Death };

  bool Boot();
  void InitChatUI();
  bool StartChapterAt(int id);
  bool TakeChoice();
  void CountRecord();
  bool Idle();
  // The ending credits and the endings list as the game would show them; then the restart the
  // options ask for. False: the run ends here.
  bool AfterRouteEnding();
  // --checkpoint: the restart the timeline makes, printed with the state it leaves.
  bool RestartAtCheckpointFirst();

  engine::Engine& engine_;
  const AutoplayOptions& options_;
  std::ostream& out_;
  std::mt19937 random_;

  std::unique_ptr<AppMain> app_;
  ModelChatScroller scroller_;
  ChatUIComponent chat_;

  const ChatData* pendingChoice_ = nullptr;
  size_t choiceCursor_ = 0;
  Ending ending_ = Ending::None;
  bool dream2Open_ = false;
  bool loading_ = false;
  std::optional<ChainEnd> chainEnd_;
  int chainEndId_ = 0;
  int records_ = 0;
  int lastDeath_ = 0;
  std::set<int> repeatedDeaths_;
  int statBefore_ = 0;
  bool restartedAfterEnding_ = false;
  std::optional<int> status_;
  AutoplayEarn earn_{engine_, out_, options_.earn};
};

}  // namespace vantor::ui
