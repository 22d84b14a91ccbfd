#pragma once
// The play history: a read-only replay of what the player read in one chapter, with the live
// chat's cells (speech bubbles, system lines, pictures, speaker names; a pending choice and the
// records the chat shows no cell for get the blank cell). Nothing in it can be pressed and no
// command runs: the cells are filled from the records and have no chat behind them.
//
// Opening (Show or OpenChapter): a loading popup covers the read of the chapter's chat tables
// beside the entered chapter's. While a chapter load runs the history is not opened (the table
// loader has one completion slot, and the load ends in the game screen's entry). When the read is
// done the popup closes and the panel slides in with the chapter's title and its entries, or with
// a line that says nothing was read there yet. If the player closed the loading popup, the panel
// does not open; a chapter without tables closes the popup and says so in a message; a chapter
// load asked for during the read ends the opening quietly.
//
// Built hidden by Build() under the game screen's panels; the game screen calls Initialize(game)
// on every entry. The entries belong to the panel; the hooks are set by the app's root.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ListView.h"
#include "game/progress/SavedChatData.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/shell/GamePanel.h"
#include "game/ui/shell/ScreenContext.h"

namespace engine::ui {
class Text;
}
namespace vantor::UIExtension {
class Button;
}

namespace vantor::ui {

class SidePanelSlide;

class PlayHistoryUIComponent : public GamePanel, public engine::ui::IListViewDataSource {
 public:
  // Language strings: the title is kTitleBase + chapter × 10 (chapter 1: 8500).
  static constexpr int kTitleBase = 8490, kLoadingText = 8491, kEmptyText = 8492, kNoTablesText = 93;

  enum class TablesRead { Ready, NoTables, Superseded };
  struct Hooks {
    // Reads the chapter's chat tables beside the loaded ones and calls done once; false (and no
    // call) when it cannot start now.
    std::function<bool(int chapter, std::function<void(TablesRead)> done)> readTables;
    // A chapter load runs: the history is not opened.
    std::function<bool()> chapterLoadRuns;
    // Tells the player a language string in a one-button message.
    std::function<void(int languageString)> tell;
    // The entries of a chapter (by default DataManager::PlayHistory).
    std::function<std::vector<vantor::data::SavedChatData>(int chapter)> entries;
  };

  static PlayHistoryUIComponent& Build(engine::Node& parent, const ScreenContext& context);
  explicit PlayHistoryUIComponent(const ScreenContext& context) : context_(context) {}

  engine::ui::ListView* scroller = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* emptyText = nullptr;  // shown over an empty list
  UIExtension::Button* closeButton = nullptr;
  std::vector<vantor::data::SavedChatData> data;

  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // GamePanel: hidden, no opening under way (every entry to the game screen).
  void Initialize(GameUIComponent& game) override;
  bool OnEscClick() override;
  void Close() override;
  bool IsOpen() const override;

  // Opens the history of chapterId (routeId is not used: a chapter has one history). A call while
  // an opening runs or the panel shows is ignored.
  void Show(int routeId, int chapterId);
  // The timeline's "Story so far" entry.
  void OpenChapter(int chapterNumber) { Show(0, chapterNumber); }
  // The chapter shown (or being opened); 0 when none.
  int Chapter() const { return chapter_; }
  bool Opening() const { return opening_; }

  // IListViewDataSource
  int GetNumberOfCells(engine::ui::ListView&) override { return static_cast<int>(data.size()); }
  float GetCellViewSize(engine::ui::ListView&, int dataIndex) override;
  engine::ui::CellView* GetCellView(engine::ui::ListView& list, int dataIndex, int cellIndex) override;

  void LateUpdate() override;

 private:
  void DoRead(int chapter);
  void OnTablesRead(int chapter, TablesRead result);
  void ShowEntries();
  void EndOpening();

  ScreenContext context_;
  Hooks hooks_;
  SidePanelSlide* slide_ = nullptr;
  engine::ComponentHandle<UIExtension::PopupMessage> loading_;
  unsigned loadingDisposals_ = 0;
  std::string appliedFont_;
  int chapter_ = 0;
  bool opening_ = false;         // from Show until the panel opens or the opening ends
  bool relayout_ = false;        // a filled cell changed its height: lay the list out again
  unsigned openingId_ = 0;       // tells a read's answer from that of an opening given up
};

}  // namespace vantor::ui
