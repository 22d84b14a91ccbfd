#pragma once
// The chat tab and the interpreter of the chat script. Starting from the current chat id
// (DataManager::Id) it shows one record at a time after the record's delay, appends its cells to
// the saved chat list that backs the list view, evaluates its conditions, runs its commands and
// moves to the next record. At a choice it stops until a choice button continues it.
//
// The interpreter is a chain of routines on the frame loop: exactly one is active at a time and
// each starts its successor just before it ends. Pausing never interrupts a record: the chain
// stops at the next record boundary and SetOnRunning restarts it there.
//
// Ownership: the component owns its overlays; the scroller (the list view), the game screen,
// the chapter loader and the observer are not owned and must outlive it (or be unset).
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/frame/Engine.h"
#include "engine/resource/Sprite.h"
#include "engine/ui/ListView.h"
#include "game/progress/SavedChatData.h"
#include "game/story/AnimationPopoverUIComponent2.h"
#include "game/story/ChainRunawayGuard.h"
#include "game/story/ChatObserver.h"
#include "game/story/ChatObserverList.h"
#include "game/story/ChatScroller.h"
#include "game/story/FocusedChatPopoverUIComponent.h"
#include "game/story/ImagePopoverUIComponent.h"
#include "game/story/MonologPopoverUIComponent.h"
#include "game/story/TagManager.h"

struct ChatData;
namespace Manager {
class FontManager;
}

namespace vantor::ui {

enum class eChatUIState : int { NONE = 0, INIT = 1, ProcessChatData = 2, ContinueToNextId = 3, ProcessCommand = 4 };

enum class ePopoverUI : int {
  NONE = 0,
  BLANK = 1,
  SELECT = 2,
  CHAT_CELL = 3,
  focusedChatPopoverUIComponent = 4,
  animationPopoverUIComponent = 5,
  imagePopoverUIComponent = 6,
  monologPopoverUIComponent = 7,
};

class ChatUIComponent : public engine::RoutineOwner,
                        public ChatScrollerDataSource,
                        public engine::ui::IListViewDataSource {
 public:
  using Tag = TagManager::Table::Tag;
  using SavedChatData = vantor::data::SavedChatData;

  ChatUIComponent();
  ~ChatUIComponent() override;

  // ---- wiring (before Initialize) ----------------------------------------
  void SetScroller(ChatScroller* scroller) { scroller_ = scroller; }
  // The primary listener (autoplay, tests); AddObserver adds more (read-aloud). A listener must
  // be removed (or the primary replaced) before it goes.
  void SetObserver(ChatObserver* observer) {
    observers_.SetPrimary(observer);
    observer_ = observers_.Empty() ? nullptr : &observers_;
  }
  void AddObserver(ChatObserver* observer) {
    observers_.Add(observer);
    observer_ = observers_.Empty() ? nullptr : &observers_;
  }
  void RemoveObserver(ChatObserver* observer) {
    observers_.Remove(observer);
    observer_ = observers_.Empty() ? nullptr : &observers_;
  }
  // The random source of random branches: answers an index in [0, count). By default a
  // generator seeded from the system.
  void SetRandomIndex(std::function<int(int count)> randomIndex) { randomIndex_ = std::move(randomIndex); }
  // Restarts the story at a chat id of another chapter (the chapter loader's ResetChatDataPoc).
  void SetResetChatDataPoc(std::function<void(int)> reset) { resetChatDataPoc_ = std::move(reset); }
  // The height a cell gets when it is first laid out (its saved height is 0).
  void SetCellMeasure(std::function<float(const SavedChatData&)> measure) { cellMeasure_ = std::move(measure); }

  // What the window's cells are filled with: pictures by name (the game's atlases) and the
  // language's font (null: the templates' font). Neither is owned.
  using SpriteLookup = std::function<engine::SpritePtr(const std::string&)>;
  void SetCellResources(SpriteLookup sprites, Manager::FontManager* fonts);
  // Starts decoding a picture by name ahead of its first drawing (the game's atlases); unset,
  // nothing is prefetched. Each record hands over the pictures it and the record after it show
  // as it starts (PicturesOf), so they decode during its delay.
  using PicturePrefetch = std::function<void(const std::string& name)>;
  void SetPicturePrefetch(PicturePrefetch prefetch) { picturePrefetch_ = std::move(prefetch); }
  // The names of the pictures a record shows: its chat picture or picture overlay, a focused
  // dialog's portrait, a monologue's thumbnail, the backgrounds its commands set, the pictures
  // of the story scenes they show and the profile pictures of the stat changes they announce.
  static std::vector<std::string> PicturesOf(const ChatData& record);

  // Shows the chat background picture of that name; the empty name clears it (no picture,
  // transparent). Set by the chat view.
  // Shows a background picture by name ("" clears it), cross-fading over the given seconds.
  using BackgroundView = std::function<void(const std::string& name, float crossFadeSeconds)>;
  void SetBackgroundView(BackgroundView view) { backgroundView_ = std::move(view); }

  // Whether an effect the story plays also shows its caption as a system line (off by default).
  void SetSoundCaptions(bool on) { soundCaptions_ = on; }
  bool SoundCaptionsShown() const { return soundCaptions_; }

  // ---- tab life cycle -----------------------------------------------------
  // Throws std::logic_error when no scroller is set.
  void Initialize();
  void OnComponentAppears();
  void OnComponentDisappears();
  void SetOnRunning();
  void Play_Pause_Toggle(bool _setPlay);
  bool IsRunningOn() const { return m_isRunningOn; }

  // ---- the interpreter's routines ------------------------------------------
  engine::Routine ProcessChatData(bool skipDelay);
  engine::Routine ContinueToNextId();
  engine::Routine ContinueToNextId(int selectIndex);
  engine::Routine ProcessCommand(Tag::Command command, Tag::Parameter parameter, std::string value);
  engine::Routine WaitForSeconds(float delay);
  // A tap hurries the current wait (ends it in the next frame); in reading mode it continues.
  void SkipWait();

  // Reading mode: each new message waits for the reader (a tap, a click or a key, which end the
  // wait through SkipWait) instead of its timed delay, and an overlay stays until the reader
  // continues; pauses with nothing to show (blank records, empty stat cells) and the delay before
  // choices are dropped. Conditions and commands run exactly as without it. Turning it off ends
  // a reader's wait at once.
  void SetReadingMode(bool on);
  bool ReadingMode() const { return readingMode_; }
  // The chat waits for the reader now.
  bool WaitingForReader() const { return waitingForReader_; }
  // Told when a reader's wait starts (true) and ends (false): the chat view shows its hint.
  void SetReaderWaitView(std::function<void(bool waiting)> view) { readerWaitView_ = std::move(view); }
  engine::Routine WaitForReader();
  // The wait before a record's message (and while its overlay shows): the reader's in reading
  // mode, the record's delay otherwise.
  engine::Routine WaitBeforeMessage(float delay);
  // Starts the routines under this component (the game screen, the overlays and the choice
  // buttons start the chain through these).
  void StartProcessChatData(bool skipDelay);
  void StartContinueToNextId();
  void StartContinueToNextId(int selectIndex);
  // Stops every routine and delayed call of the chat (a chapter change, a story reset).
  void StopChat();

  // Throws ScriptError for a value it cannot read.
  bool CheckCondition(Tag::Command command, Tag::Parameter parameter, const std::string& value) const;
  // Whether the saved item at dataIndex begins a run of one speaker's messages (its bubble gets
  // the tail; a name cell before it carries the name and the avatar).
  bool StartsSpeakerGroup(int dataIndex) const;
  bool CheckNameCellIsRequired(int index) const;

  // ---- overlays and the view's mechanics ------------------------------------
  void SetPopoverUIComponent(ePopoverUI _tap, const ChatData* _data, bool _snapToBottom, bool _scrollLock);
  void LockScroll();
  // Ignored for an empty name; otherwise the background shows that picture at full opacity.
  // Shows the picture at once (the chat's start restores it from the index of backgrounds); a
  // `Set Background` command passes a cross-fade, so the picture follows the story as it plays.
  static constexpr float kBackgroundCrossFadeSeconds = 0.6f;
  void SetBackGroundImg(const std::string& _imgFileName, float crossFadeSeconds = 0);
  void ResizeScrollRect(bool snapToBottom);
  bool IsScrolled() const;
  // A tap on the chat area at time T (seconds); isDrag when it ended a drag.
  void OnPointerClick(float T, bool isDrag = false);
  void OnscrollerScrolled();

  // ---- the saved chat list --------------------------------------------------
  void AddSaveChatDataList(SavedChatData data) { m_SaveChatDataList.push_back(data); }
  // The list to read or replace; the next reload lays every cell out again.
  std::vector<SavedChatData>& SaveChatDataList() {
    unchangedCells_ = 0;
    return m_SaveChatDataList;
  }
  const std::vector<SavedChatData>& SaveChatDataList() const { return m_SaveChatDataList; }
  int ChatDataLastIndex() const { return static_cast<int>(m_SaveChatDataList.size()) - 1; }
  void CellClear();
  ChatScroller* GetScroller() const { return scroller_; }

  // ChatScrollerDataSource
  int GetNumberOfCells() override { return static_cast<int>(m_SaveChatDataList.size()); }
  float GetCellViewSize(int dataIndex) override;
  int TakeUnchangedCellCount() override;

  // IListViewDataSource: the window's list view shows the saved list; a cell of the template its
  // record's type and position name, filled from the record (null: nothing shown there).
  int GetNumberOfCells(engine::ui::ListView&) override { return GetNumberOfCells(); }
  float GetCellViewSize(engine::ui::ListView&, int dataIndex) override { return GetCellViewSize(dataIndex); }
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  // ---- state, read by the game screen and tests -----------------------------
  eChatUIState State() const { return m_state; }
  ePopoverUI PopoverUI() const { return m_popoverUI; }
  bool ContinuousChatDataProcessRequired() const { return _continuousChatDataProcessRequired; }
  bool IsFadding() const { return _isFadding; }
  bool IsSnapToTopPoc() const { return _isSnaptoTopPoc; }
  float Timer() const { return _timer; }
  // Autoplay: on the manual clock each wait ends on the same frame as the frame-by-frame count,
  // but as one timed wait, so Engine::SkipIdleFrames can pass over the frames of the wait. Taps
  // do not end such a wait (autoplay never taps).
  void SetWaitsOnDeadlines(bool on) { waitsOnDeadlines_ = on; }

  FocusedChatPopoverUIComponent focusedChatPopoverUIComponent;
  AnimationPopoverUIComponent2 animationPopoverUIComponent;  // the video clip overlay
  PopoverUIComponent animationPopoverUIComponent2;          // the clip-based presenter; never opened
  ImagePopoverUIComponent imagePopoverUIComponent;
  MonologPopoverUIComponent monologPopoverUIComponent;

  // Tuning constants.
  const float minimumTimeToSkip = 0.5f;
  const float DOUBLE_CLICK_DELTA = 0.3f;
  const float SCROLLED_THRESHOLD = 25.0f;
  const float _defaultScrollerBottomPadding = 100.0f;
  const float m_defaultScrollerTopPadding = 130.0f;

 private:
  void AppendWithNameRule(const ChatData& record);
  // In the next frame, while the record's delay runs, draws the texts of the cells
  // AppendWithNameRule will add for it (ChatScroller::Predraw), so the frame they appear in
  // does not pay for their first drawing.
  void PredrawSoon(const ChatData& record);
  // Hands the pictures of the record, and of the one record that can follow it, to the prefetch.
  void PrefetchPicturesSoon(const ChatData& record);
  // Appends the caption line of the current record's effects (when captions are on and it has one).
  void ShowSoundCaption();
  // The cells report taps here; nothing listens to them.
  void OnChatCellCB(int, int) {}
  bool AtEnd() const;
  // Whether a record of this type waits for the reader in reading mode (a message, after its
  // wait unless skipped; an overlay, always), as ProcessChatData does.
  static bool WaitsForReader(TagManager::Table::Tag::NodeType type, bool skipDelay);
  void Shrink();
  float WaitTime(const ChatData& record) const;
  // Slot n (1..4) of a record.
  static Tag::Command CommandOf(const ChatData& r, int slot);
  static Tag::Parameter ParameterOf(const ChatData& r, int slot);
  static const std::string& ValueOf(const ChatData& r, int slot);
  bool CheckSlot(const ChatData& r, int slot) const;
  void ChangeChapterOrContinue(int next);
  int RandomIndex(int count);

  eChatUIState m_state = eChatUIState::NONE;
  ePopoverUI m_popoverUI = ePopoverUI::NONE;
  bool m_isRunningOn = true;
  bool _continuousChatDataProcessRequired = false;
  std::vector<SavedChatData> m_SaveChatDataList;
  // Leading items of the list whose height and content the scroller has laid out since.
  int unchangedCells_ = 0;
  // A Show End, Dream or Death ran in the record's commands: the chain ends after them (the scene
  // owns the screen and the position now; the record's next id must not move it on).
  bool storySceneEnded_ = false;

  // Wait state. The wait counts in nanoseconds of the frame clock, so a wait of d seconds ends
  // on the same frame every run; _timer and _timerOriginal mirror it in seconds.
  float _timerOriginal = 0;
  float _timer = 0;
  bool _click_skip = false;
  // On the real clock a wait sleeps in this child routine until its deadline; SkipWait stops it.
  engine::RoutineHandle waitSleep_;
  // SetWaitsOnDeadlines: on the manual clock a wait is one timed wait for the frame the count
  // would end on, so the frame loop can pass over the frames between (no tap can skip it).
  bool waitsOnDeadlines_ = false;
  float m_last_click_time = -1000.0f;
  bool readingMode_ = false;
  bool waitingForReader_ = false;
  std::function<void(bool)> readerWaitView_;
  void SetWaitingForReader(bool waiting);

  bool _isSnaptoTopPoc = false;
  bool _isFadding = false;
  bool soundCaptions_ = false;
  bool _isRelayouting = false;  // ResizeScrollRect(false) is reloading: its passing scroll events are ignored
  ChainRunawayGuard runaway_;   // stops a chain that never waits

  ChatScroller* scroller_ = nullptr;
  ChatObserverList observers_;
  ChatObserver* observer_ = nullptr;  // &observers_ while it has a listener, so a call costs nothing otherwise
  std::function<int(int)> randomIndex_;
  std::function<void(int)> resetChatDataPoc_;
  std::function<float(const SavedChatData&)> cellMeasure_;
  SpriteLookup cellSprites_;
  PicturePrefetch picturePrefetch_;
  Manager::FontManager* cellFonts_ = nullptr;
  BackgroundView backgroundView_;
  std::mt19937 random_;
};

}  // namespace vantor::ui
