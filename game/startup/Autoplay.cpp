#include "game/startup/Autoplay.h"
#include "game/startup/AutoplayEarn.h"
#include "game/startup/AutoplayRestartState.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/media/SoundManager.h"
#include "game/progress/DataManager.h"
#include "game/localisation/LanguageName.h"
#include "game/startup/AppMain.h"
#include "game/startup/ChapterLoader.h"
#include "game/story/ChatHost.h"
#include "game/story/ChatText.h"
#include "game/story/ChatUIComponent.h"
#include "game/story/ChoiceCost.h"
#include "game/story/ModelChatScroller.h"
#include "game/story/ScriptValue.h"
#include "game/story/AutoplayListener.h"
#include "game/story/TagNames.h"
#include "game/tables/DataBaseManager.h"
#include "game/tables/Table.h"
#include "game/story/ChatHost.h"
#include "game/util/PelUtil.h"

namespace vantor::ui {

using vantor::util::DataManager;
using Tag = TagManager::Table::Tag;
using NodeType = Tag::NodeType;
using Command = Tag::Command;
using Parameter = Tag::Parameter;

namespace {

bool IsLanguage(const std::string& name) {
  int language = 0;
  return vantor::ParseLanguageName(name, language);
}

// Indents the continuation lines of a multi-line text under its first line.
std::string Indented(const std::string& text, size_t indent) {
  std::string out;
  for (char c : text) {
    out.push_back(c);
    if (c == '\n') out.append(indent, ' ');
  }
  return out;
}

std::string EndSubtitle(int id) {
  const ::End* end = DataBaseManager::Ins().GetEnd(id);
  return end ? Manager::StringTable().Lang(end->subtitleCode).content : std::string();
}

// The driver: the chat's observer, its host and the story scenes it hands over to.
class AutoplayDriver : public ChatHost,
                       public ChatObserver,
                       public IEndUIComponent,
                       public IDream2UIComponent,
                       public IDeathSceneMove {
 public:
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

void AutoplayDriver::CountRecord() {
  ++records_;
  if (options_.maxRecords > 0 && records_ >= options_.maxRecords && !status_) {
    out_ << "stopped after " << records_ << " records (--max-records)\n";
    status_ = kAutoplayBounded;
  }
}

void AutoplayDriver::OnRecordShown(const ChatData& r) {
  const auto type = static_cast<NodeType>(r.type);
  if (type == NodeType::Stat || type == NodeType::Image_ForcePopup || type == NodeType::NormalDialog_Focused) {
    CountRecord();
    return;  // no text of its own, or printed with its overlay
  }
  std::string head = engine::Format("[{0}] ", r.num);
  switch (type) {
    case NodeType::SystemMessage:
    case NodeType::SystemMessage2:
      out_ << head << "-- " << Indented(ChatText::ForRecord(r), head.size() + 3) << " --\n";
      break;
    case NodeType::Image:
    case NodeType::Artifact:
      out_ << head << "(picture) " << Manager::StringTable().ChatLang(r.num).content << "\n";
      break;
    default: {
      const std::string speaker = ChatText::Speaker(r);
      const std::string lead = head + (speaker.empty() ? "" : speaker + ": ");
      out_ << lead << Indented(ChatText::ForRecord(r), lead.size()) << "\n";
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
      out_ << lead << Indented(ChatText::ForRecord(r), lead.size()) << "\n";
      CountRecord();
      break;
    }
    case ePopoverUI::focusedChatPopoverUIComponent: {
      const std::string lead = head + "(focused) " + (speaker.empty() ? "" : speaker + ": ");
      out_ << lead << Indented(Manager::StringTable().ChatLang(r.num).content, lead.size()) << "\n";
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

void AutoplayDriver::OnCommand(Command c, Parameter p, const std::string& value) {
  if (p == Parameter::Character) {
    auto pair = ScriptValue::Pair(value);
    statBefore_ = pair ? DataManager::GetCharacterStat(pair->first) : 0;
  }
  (void)c;
}

void AutoplayDriver::OnCommandDone(Command c, Parameter p, const std::string& value) {
  if (options_.listener) options_.listener->OnCommand(c, p, value);
  out_ << "    * " << CommandName(c) << " " << ParameterName(p);
  if (!value.empty()) out_ << " " << value;
  if (p == Parameter::Character && c != Command::Unlock && c != Command::Disable) {
    if (auto pair = ScriptValue::Pair(value))
      out_ << " (stat of character " << pair->first << ": " << statBefore_ << " -> "
           << DataManager::GetCharacterStat(pair->first) << ")";
  } else if (p == Parameter::Event) {
    if (!ScriptValue::Int(value)) out_ << " (event " << DataManager::Id() << ")";
  } else if (c == Command::Show && p == Parameter::PushAlram) {
    if (auto v = ScriptValue::Int(value)) out_ << " (banner: " << Manager::StringTable().Lang(*v).content << ")";
  }
  out_ << "\n";
}

void AutoplayDriver::Show(int id, int type, std::function<void(int)>) {
  if (options_.listener) {
    using Scene = AutoplayListener::Scene;
    options_.listener->OnScene(type == kDreamInterludeScene ? Scene::Interlude
                               : type == kRouteEndingScene  ? Scene::RouteEnding
                                                            : Scene::DreamEnding,
                               id);
  }
  if (type == kDreamInterludeScene) {
    out_ << "= DREAM INTERLUDE " << id << "\n";
    dream2Open_ = true;
    return;
  }
  out_ << "= ENDING " << (type == kRouteEndingScene ? "route " : "dream ") << id << ": " << EndSubtitle(id) << " (chat id now "
       << DataManager::Id() << ", clears " << DataManager::ClearCount() << ")\n";
  ending_ = type == kRouteEndingScene ? Ending::Route : Ending::Dream;
}

// The game's own boot without its screens: the save check, the language, the tables, the
// settings and the saved position, run frame by frame until the title would be ready.
bool AutoplayDriver::Boot() {
  AppMain::Options options;
  options.mode = AppMain::Mode::Model;
  options.language = options_.lang;
  app_ = std::make_unique<AppMain>(engine_, options);
  app_->Start();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!app_->TitleReady()) {
    if (app_->BootFailed() || std::chrono::steady_clock::now() > deadline) {
      out_ << "the common tables did not load\n";
      return false;
    }
    AppMain::WaitForTableReads();
    engine_.RunFrame();
  }
  return true;
}

void AutoplayDriver::InitChatUI() {
  loading_ = false;
  chat_.Initialize();
  chat_.SaveChatDataList() = DataManager::LoadChatData();
  chat_.ResizeScrollRect(true);
  const std::string music = DataManager::GetBackgroundMusicHistory();
  if (!music.empty()) {
    media::SoundManager::Music_Play(music);
    DataManager::SetBackgroundMusicHistory(music);
  }
  out_ << "-- chapter " << DataManager::Chapter() << " from " << DataManager::Id() << " --\n";
  chat_.StartProcessChatData(false);
}

bool AutoplayDriver::StartChapterAt(int id) {
  loading_ = true;
  chainEnd_.reset();
  if (!app_->ResetChatDataPoc(id)) {
    loading_ = false;
    out_ << "chat id " << id << " has no chapter to load\n";
    return false;
  }
  return true;
}

bool AutoplayDriver::TakeChoice() {
  const ChatData& r = *pendingChoice_;
  pendingChoice_ = nullptr;
  const std::vector<int> indexes = ChoiceCost::ButtonIndexes(r);
  std::vector<std::string> texts = ChatText::Choices(r);
  texts.resize(std::min(texts.size(), indexes.size()));
  const int balance = DataManager::GetTicketAmount();

  out_ << engine::Format("[{0}] choice ({1} tickets):\n", r.num, balance);
  std::vector<size_t> affordable;
  for (size_t k = 0; k < texts.size(); ++k) {
    const int cost = ChoiceCost::GetCostByButtonCallBackIndex(r, indexes[k]);
    const int badge = ChoiceCost::BadgeCost(r, static_cast<int>(k));
    out_ << "    " << k << ") " << Indented(texts[k], 7);
    if (badge > 0) out_ << "  [-" << badge << "]";
    out_ << "\n";
    if (cost <= balance) affordable.push_back(k);
  }

  size_t k = 0;
  if (choiceCursor_ < options_.choices.size()) {
    const int given = options_.choices[choiceCursor_++];
    if (given < 0 || static_cast<size_t>(given) >= texts.size()) {
      out_ << "choice " << given << " is not offered at record " << r.num << "\n";
      status_ = kAutoplayFailed;
      return false;
    }
    k = static_cast<size_t>(given);
  } else if (affordable.empty() && options_.earn) {
    k = 0;  // earned for below
  } else if (affordable.empty()) {
    out_ << "no choice at record " << r.num << " can be paid for with " << balance << " tickets\n";
    status_ = kAutoplayShortage;
    return false;
  } else if (options_.randomSeed) {
    k = affordable[std::uniform_int_distribution<size_t>(0, affordable.size() - 1)(random_)];
  } else {
    k = affordable.front();
  }

  const int cost = ChoiceCost::GetCostByButtonCallBackIndex(r, indexes[k]);
  if (cost > balance) earn_.EarnUntil(cost);
  const ChoiceCost::Outcome outcome = ChoiceCost::Press(r, indexes[k]);
  if (outcome == ChoiceCost::Outcome::Shortage) {
    out_ << "    > " << k << ") needs " << cost << " tickets, " << balance << " left\n";
    status_ = kAutoplayShortage;
    return false;
  }
  out_ << "    > " << k << ") " << Indented(texts[k], 7);
  if (outcome == ChoiceCost::Outcome::Spent && cost > 0)
    out_ << "  (spent " << cost << ", " << DataManager::GetTicketAmount() << " left)";
  else
    out_ << "  (free)";
  out_ << "\n";
  if (outcome == ChoiceCost::Outcome::Spent) earn_.AfterPaidChoice();
  if (options_.listener) options_.listener->OnChoice(r, static_cast<int>(k), static_cast<int>(texts.size()));
  chat_.StartContinueToNextId(indexes[k]);
  return true;
}

bool AutoplayDriver::AfterRouteEnding() {
  using Define = vantor::global::Define;
  // Stop (the default) leaves the transcript as it always ended: at the ending.
  if (options_.afterEnding == AutoplayOptions::AfterEnding::Stop) return false;
  const bool rollCredits = !DataManager::DidEndCreditDisplayed() && !DataManager::GetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
  DataManager::UnsetEventContains(Define::IS_SHOW_CREDIT_CHECK_EVENT);
  if (rollCredits) DataManager::SetDidEndCreditDisplayed(true);
  out_ << "= CREDITS " << (rollCredits ? "rolled (first time)" : "skipped (seen before)") << "\n= ENDINGS LIST:";
  const char* separator = " ";
  for (const ::EndingList& entry : Table::EndingList) {
    out_ << separator << "route " << entry.routeId << (DataManager::GetRouteState(entry.routeId) ? " reached" : " locked");
    separator = ", ";
  }
  out_ << "\n";
  if (restartedAfterEnding_) return false;
  restartedAfterEnding_ = true;
  chat_.StopChat();
  pendingChoice_ = nullptr;
  chainEnd_.reset();
  loading_ = true;
  bool started = false;
  if (options_.afterEnding == AutoplayOptions::AfterEnding::Restart) {
    out_ << "= RESTART from the beginning (" << Define::DefaultChatDataID << ")\n";
    started = app_->RestartFromBeginning();
  } else {
    const ::Checkpoint* checkpoint = DataBaseManager::Ins().GetCheckpoint(options_.afterEndingCheckpoint);
    out_ << "= RESTART at checkpoint " << options_.afterEndingCheckpoint;
    if (checkpoint) out_ << " (" << checkpoint->resetID << ")";
    out_ << "\n";
    started = app_->RestartAtCheckpoint(options_.afterEndingCheckpoint);
  }
  if (!started) {
    loading_ = false;
    out_ << "the restart could not start\n";
    status_ = kAutoplayFailed;
  }
  return started;
}

bool AutoplayDriver::RestartAtCheckpointFirst() {
  out_ << "= RESTART at checkpoint " << options_.checkpoint << "\n";
  loading_ = true;
  if (!app_->RestartAtCheckpoint(options_.checkpoint)) {
    loading_ = false;
    out_ << "checkpoint " << options_.checkpoint << " could not restart the story\n";
    return false;
  }
  PrintRestartState(out_, options_.checkpoint);
  return true;
}

bool AutoplayDriver::Idle() {
  return engine_.Routines().CountOwnedBy(&chat_) == 0 && !engine::IsInvoking(&chat_.animationPopoverUIComponent) &&
         !pendingChoice_ && !loading_ && !dream2Open_ && ending_ == Ending::None;
}

int AutoplayDriver::Run() {
  if (!Boot()) return kAutoplayFailed;
  const float previousSpeed = DataManager::ChatAppearingSpeed();
  DataManager::SetChatAppearingSpeed(options_.speed);
  // A run plays thousands of records a second: the saves wait for the save points (endings,
  // deaths, the end of the run) instead of a durable write per record.
  const DataManager::SaveTiming previousTiming = DataManager::GetSaveTiming();
  DataManager::SetSaveTiming(DataManager::SaveTiming::SavePoints);

  endUIComponent = this;
  dream2UIComponent = this;
  deathSceneMove = this;
  chat_.SetScroller(&scroller_);
  // Nothing is drawn: clips are timed, not decoded.
  chat_.animationPopoverUIComponent.SetDecodesPictures(false);
  chat_.SetObserver(this);
  auto measure = [](const vantor::data::SavedChatData& item) { return item.isNameCell ? 60.0f : 180.0f; };
  chat_.SetCellMeasure(measure);
  if (options_.randomSeed) {
    auto pick = [this](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); };
    chat_.SetRandomIndex(pick);
  }
  if (options_.randomIndex) chat_.SetRandomIndex(options_.randomIndex);
  auto reset = [this](int id) { StartChapterAt(id); };
  chat_.SetResetChatDataPoc(reset);
  ChapterLoader::Hooks hooks;
  hooks.stopChat = [this] { chat_.StopChat(); };
  hooks.onLoaded = [this] {
    // The position falls back inside the chapter as the game's entry does.
    const int playable = ChapterLoader::PlayableIdInLoadedChapter(DataManager::Id());
    if (playable != DataManager::Id()) {
      out_ << "chat id " << DataManager::Id() << " names no record; continuing at " << playable << "\n";
      DataManager::SetId(playable);
    }
    InitChatUI();
  };
  hooks.onFailed = [this](const std::string& reason) {
    out_ << reason << "\n";
    loading_ = false;
    status_ = kAutoplayFailed;
  };
  app_->Loader().SetHooks(std::move(hooks));

  int start = DataManager::Id();
  if (!options_.continueFromSave) {
    start = vantor::global::Define::DefaultChatDataID;
    DataManager::ResetEventLog();
    DataManager::ResetCharactersStat();
    (void)DataManager::SaveChatDataWithEmptyData();
  }
  if (options_.checkpoint > 0) {
    if (!RestartAtCheckpointFirst()) status_ = kAutoplayFailed;
  } else if (!StartChapterAt(start)) {
    status_ = kAutoplayFailed;
  }

  uint64_t frames = 0;
  while (!status_) {
    if (frames++ >= options_.maxFrames) {
      out_ << "stopped after " << options_.maxFrames << " frames\n";
      status_ = kAutoplayBounded;
      break;
    }
    if (loading_) AppMain::WaitForTableReads();
    engine_.RunFrame();
    if (status_) break;
    if (dream2Open_) {
      dream2Open_ = false;  // the interlude returns on a tap
      chat_.OnComponentAppears();
    }
    if (ending_ != Ending::None) {
      const Ending ending = ending_;
      ending_ = Ending::None;
      if (ending == Ending::Route && !options_.untilEnd && AfterRouteEnding()) continue;
      if (ending == Ending::Route || options_.untilEnd) {
        status_ = kAutoplayEnded;
        break;
      }
      if (ending == Ending::Death && !options_.randomSeed && choiceCursor_ >= options_.choices.size()) {
        // A fixed policy after a death it met before, with no given choices left, would play
        // the same way into it again.
        if (!repeatedDeaths_.insert(lastDeath_).second) {
          out_ << "the same death again with the same choices; the run stops here\n";
          status_ = kAutoplayEnded;
          break;
        }
      }
      chat_.StopChat();
      pendingChoice_ = nullptr;
      if (!StartChapterAt(DataManager::Id())) status_ = kAutoplayFailed;
      continue;
    }
    if (pendingChoice_) {
      TakeChoice();
      continue;
    }
    if (Idle()) {
      if (chainEnd_ == ChainEnd::NoNextId) {
        out_ << "the story ends at record " << chainEndId_ << "\n";
        status_ = kAutoplayEnded;
      } else {
        out_ << "stalled at record " << DataManager::Id() << "\n";
        status_ = kAutoplayStalled;
      }
    }
  }

  chat_.StopChat();
  (void)DataManager::TryToSaveUserGameData(&chat_.SaveChatDataList());
  DataManager::SetSaveTiming(previousTiming);
  DataManager::SetChatAppearingSpeed(previousSpeed);
  chat_.SetObserver(nullptr);
  return *status_;
}

}  // namespace

engine::Result<AutoplayOptions> ParseAutoplayOptions(const std::vector<std::string>& args,
                                                     std::vector<std::string>* rest) {
  AutoplayOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* flag) -> engine::Result<std::string> {
      if (i + 1 >= args.size()) return engine::Error{engine::Concat(flag, " needs a value")};
      return args[++i];
    };
    auto number = [&](const char* flag) -> engine::Result<int> {
      auto text = value(flag);
      if (!text) return engine::Error{text.ErrorMessage()};
      auto parsed = pelkit::util::PelUtil::ParseInt(text.Value());
      if (!parsed || *parsed < 0)
        return engine::Error{engine::Concat(flag, ": \"", text.Value(), "\" is not a whole number of 0 or more")};
      return *parsed;
    };
    if (arg == "--earn") {
      options.earn = true;
    } else if (arg == "--continue") {
      options.continueFromSave = true;
    } else if (arg == "--until-end") {
      options.untilEnd = true;
    } else if (arg == "--first") {
      options.choices.clear();
      options.randomSeed.reset();
    } else if (arg == "--speed") {
      auto text = value("--speed");
      if (!text) return engine::Error{text.ErrorMessage()};
      std::istringstream in(text.Value());
      float speed = 0;
      if (!(in >> speed) || !in.eof() || speed <= 0)
        return engine::Error{engine::Concat("--speed: \"", text.Value(), "\" is not a positive number")};
      options.speed = speed;
    } else if (arg == "--choices") {
      auto text = value("--choices");
      if (!text) return engine::Error{text.ErrorMessage()};
      auto parts = pelkit::util::PelUtil::StringSplit(text.Value(), ',', 0);
      for (const std::string& part : *parts) {
        auto k = pelkit::util::PelUtil::ParseInt(part);
        if (!k || *k < 0)
          return engine::Error{engine::Concat("--choices: \"", part, "\" in \"", text.Value(),
                                              "\" is not a button number of 0 or more")};
        options.choices.push_back(*k);
      }
    } else if (arg == "--random") {
      auto seed = number("--random");
      if (!seed) return engine::Error{seed.ErrorMessage()};
      options.randomSeed = static_cast<uint32_t>(seed.Value());
    } else if (arg == "--lang") {
      auto text = value("--lang");
      if (!text) return engine::Error{text.ErrorMessage()};
      if (!IsLanguage(text.Value()))
        return engine::Error{engine::Concat("--lang: \"", text.Value(),
                                            "\" is not a language (KOR, ENG, JPN, CNT, PRT, GER, FRE, RUS, ESP, IDN, "
                                            "THA, VNM, TUR, CNS)")};
      options.lang = text.Value();
    } else if (arg == "--after-ending") {
      auto text = value("--after-ending");
      if (!text) return engine::Error{text.ErrorMessage()};
      const std::string& v = text.Value();
      int checkpoint = 0;
      if (v.starts_with("checkpoint:")) {
        if (auto k = pelkit::util::PelUtil::ParseInt(v.substr(11))) checkpoint = *k;
      }
      if (v == "stop") {
        options.afterEnding = AutoplayOptions::AfterEnding::Stop;
      } else if (v == "restart") {
        options.afterEnding = AutoplayOptions::AfterEnding::Restart;
      } else if (checkpoint > 0) {
        options.afterEnding = AutoplayOptions::AfterEnding::Checkpoint;
        options.afterEndingCheckpoint = checkpoint;
      } else {
        return engine::Error{engine::Concat("--after-ending: \"", v, "\" is not stop, restart or checkpoint:K")};
      }
    } else if (arg == "--checkpoint") {
      auto n = number("--checkpoint");
      if (!n) return engine::Error{n.ErrorMessage()};
      if (n.Value() == 0) return engine::Error{"--checkpoint: 0 is not a checkpoint number"};
      options.checkpoint = n.Value();
    } else if (arg == "--max-records") {
      auto n = number("--max-records");
      if (!n) return engine::Error{n.ErrorMessage()};
      options.maxRecords = n.Value();
    } else if (rest) {
      rest->push_back(arg);
    } else {
      return engine::Error{engine::Concat("unknown autoplay option \"", arg, "\"")};
    }
  }
  return options;
}

int RunAutoplay(engine::Engine& engine, const AutoplayOptions& options, std::ostream& out) {
  if (!options.lang.empty() && !IsLanguage(options.lang)) {
    out << "unknown language " << options.lang << "\n";
    return kAutoplayFailed;
  }
  AutoplayDriver driver(engine, options, out);
  return driver.Run();
}

}  // namespace vantor::ui
