// The keyboard on each screen of the real game, as one table walked in order: every row names the
// screen it starts on, the key, and what must hold after it (within a second or so of frames).
#include "game/shell/ShellFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "game/startup/Core.h"
#include "game/story/ChatView.h"
#include "game/ui/popups/PopupMessage.h"
#include "game/ui/notifications/NotificationUtility.h"
#include "game/ui/popups/PopupMessageUtility.h"

namespace shelltest {
namespace {

using engine::Key;
// Escape is the platform's back key, not a key event: the table writes it as this.
constexpr Key kEscape = Key::None;

std::string Describe(size_t row, const char* screen, Key key, bool shift) {
  static const char* const names[] = {"Escape", "Space", "Enter", "Tab", "Up", "Down", "Left", "Right",
                                      "PageUp", "PageDown", "1", "2", "3", "4"};
  return "row " + std::to_string(row) + ": " + screen + ", " + (shift ? "Shift+" : "") + names[static_cast<int>(key)];
}

class Keyboard : public ShellTest {
 protected:
  void SetUp() override {
    if (!BundledStoryBuilt()) GTEST_SKIP() << "no bundled story in the data folder";
  }
  void Press(Key key, bool shift = false) {
    Frames(40);  // taps closer than half a second count once; so do keys
    engine::PlatformEvent event{engine::PlatformEventType::Key};
    event.key = key;
    event.shift = shift;
    platform_->Inject(event);
    Frame();
  }
  engine::ui::KeyboardFocus& Focus() { return app_->Canvas()->Focus(); }
  std::string Ringed() {
    const engine::ui::Selectable* b = Focus().Current();
    return b ? b->GetNode().Name() : "";
  }
  size_t Cells() { return Chat().SaveChatDataList().size(); }
  // Where the story is: the record and the cells shown (a monologue moves the first only).
  std::pair<int, size_t> Position() { return {DataManager::Id(), Cells()}; }
  bool AtChoice() { return vantor::script::ChatAtChoice(*app_); }
  engine::ui::ScrollRect& ChatScroll() {
    return *Game().chatView()->Root().GetComponentInChildren<engine::ui::ScrollRect>();
  }
};

TEST_F(Keyboard, EachKeyOnEachScreen) {
  Start();
  Core::Init();
  Core::System().Accessibility.SetReadingMode(true);
  Boot();

  size_t cells = 0;
  float scrolled = 0;
  std::pair<int, size_t> position;
  struct Row {
    const char* screen;
    Key key;
    bool shift;
    std::function<void()> before;  // notes what the check compares with
    std::function<bool()> after;
    int frames = 90;  // the check's cap
  };
  const std::vector<Row> rows = {
      {"title", Key::Space, false, {}, [&] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 600},
      // Reading mode: the chat waits; only Space and Enter continue it.
      {"chat, reading", Key::Down, false, [&] { cells = Cells(); }, [&] { return Chat().WaitingForReader() && Cells() == cells; }},
      {"chat, reading", Key::Digit1, false, [&] { cells = Cells(); }, [&] { return Chat().WaitingForReader() && Cells() == cells; }},
      {"chat, reading", Key::Space, false, [&] { position = Position(); }, [&] { return Position() != position; }},
      {"chat, reading", Key::Enter, false, [&] { position = Position(); }, [&] { return Position() != position; }},
      // The ring: the top bar first; Shift+Tab from there goes round to the last tab button.
      {"chat", Key::Tab, false, {}, [&] { return Ringed() == "SettingsButton"; }},
      {"chat", Key::Tab, true, {}, [&] { return Ringed() == "Timeline"; }},
      {"chat", Key::Enter, false, {}, [&] { return Game().currentSelectedTabUI == vantor::ui::TabUIType::Timeline; }},
      // Off the chat tab, Space and the digits leave the chat alone.
      {"timeline tab", Key::Space, false, [&] { cells = Cells(); }, [&] { return Cells() == cells && Chat().WaitingForReader(); }},
      {"timeline tab", kEscape, false, {}, [&] { return Game().currentSelectedTabUI == vantor::ui::TabUIType::Chat; }},
      // The settings panel through the ring, closed by Escape.
      {"chat", Key::Tab, true, {}, [&] { return Ringed() == "CharacterList"; }},
      {"chat", Key::Tab, false, {}, [&] { return Ringed() == "Timeline"; }},
      {"chat", Key::Tab, false, {}, [&] { return Ringed() == "SettingsButton"; }},
      {"chat", Key::Enter, false, {}, [&] { return !Game().m_focused; }},
      {"settings panel", Key::Tab, false, {}, [&] { return !Ringed().empty() && Ringed() != "SettingsButton"; }},
      {"settings panel", kEscape, false, {}, [&] { return Game().m_focused; }},
      // Scroll keys and the choice keys once the chat reaches its first choice.
      {"chat at a choice", Key::Digit3, false,
       [&] {
         Core::System().Accessibility.SetReadingMode(false);
         ASSERT_TRUE(RunUntil([&] { return AtChoice(); }, 6000));
         Core::System().Accessibility.SetReadingMode(true);
       },
       [&] { return AtChoice(); }},
      {"chat at a choice", Key::PageUp, false, [&] { scrolled = ChatScroll().ScrollPosition(); },
       [&] { return ChatScroll().ScrollPosition() < scrolled; }},
      {"chat at a choice", Key::PageDown, false, [&] { scrolled = ChatScroll().ScrollPosition(); },
       [&] { return ChatScroll().ScrollPosition() > scrolled; }},
      {"chat at a choice", Key::Digit1, false, {}, [&] { return !AtChoice(); }},
      // The exit window: Escape pauses, then asks; the ring reaches only the window's buttons.
      {"chat", kEscape, false,
       [&] {  // the banners after the choice take the back key first: let them pass
         auto* banner = vantor::util::NotificationUtility::Ins();
         ASSERT_TRUE(RunUntil([&] { return !banner->IsRunning(); }, 3000));
       },
       [&] { return !Chat().IsRunningOn(); }},
      {"chat, paused", kEscape, false, {}, [&] { return PopupShowing(); }},
      {"exit window", Key::Tab, false, {}, [&] {
         auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
         const auto reachable = Focus().Reachable();
         for (const engine::ui::Selectable* b : reachable) {
           bool inside = false;
           for (const engine::Node* n = &b->GetNode(); n; n = n->Parent()) inside = inside || n == &popup->GetNode();
           if (!inside) return false;
         }
         return reachable.size() == 2 && Focus().Current() == reachable.front();
       }},
      {"exit window", Key::Space, false, {}, [&] { return PopupShowing(); }},
      {"exit window", Key::Tab, false, {}, [&] { return Focus().Current() == Focus().Reachable().back(); }},
      {"exit window", Key::Enter, false, {}, [&] { return !PopupShowing() && !app_->GetEngine().QuitRequested(); }},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(Describe(i, row.screen, row.key, row.shift));
    if (row.before) row.before();
    if (HasFatalFailure()) return;
    if (row.key == kEscape) {
      Frames(40);
      Back();
    } else {
      Press(row.key, row.shift);
    }
    EXPECT_TRUE(RunUntil(row.after, row.frames))
        << "chat running " << Chat().IsRunningOn() << ", reading " << Chat().WaitingForReader() << ", id "
        << DataManager::Id() << ", banner " << (vantor::util::NotificationUtility::Ins() && vantor::util::NotificationUtility::Ins()->IsRunning())
        << ", popup " << PopupShowing() << ", focused " << Game().m_focused;
  }
}

}  // namespace
}  // namespace shelltest
