// The settings screen and the cloud-save dialogues, on the whole game booted headless: the
// chat-speed scale and labels, the slide, the language change, the cloud results and a download
// that replaces the save files.
#include <cmath>
#include <limits>

#include "engine/frame/Engine.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/cloudsave/GameDataPayload.h"
#include "game/config/Define.h"
#include "game/localisation/StringTable.h"
#include "game/plugins/PluginManager.h"
#include "game/progress/OptionSetting.h"
#include "game/shell/ShellFixture.h"
#include "game/ui/settings/FeedbackMail.h"
#include "game/ui/settings/SettingUIComponent.h"
#include "game/ui/settings/SettingValues.h"
#include "game/ui/settings/UserGameDataStorage.h"

namespace shelltest {
namespace {

using Harnwick::API::UserGameData::ResponseData;
using Harnwick::API::UserGameData::ResultCode;
using vantor::data::Languages;
using vantor::ui::SettingUIComponent;
namespace settings = vantor::ui::settings;

// Presses the first visible button with this label on the current popup. Returns false when no
// popup is showing or no button matches; a matching label on a hidden button is passed over.
bool PressPopupButton(const std::string& label) {
  auto* popup = vantor::UIExtension::PopupMessageUtility::Get()->CurrentPopup();
  if (!popup || !popup->IsShowing()) return false;
  for (auto* button : popup->buttons) {
    if (button->text && button->text->GetText() == label && button->GetNode().ActiveInHierarchy()) {
      button->Press();
      return true;
    }
  }
  return false;
}

std::string Lang(int n) { return Manager::StringTable().Lang(n).content; }

// Checks the conversions between the stored speed, the slider position and the label without
// booting the game.
TEST(SettingValues, SpeedScaleAndOneDecimalLabels) {
  struct Case {
    float stored;
    float position;
    const char* label;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // What a stored speed reads as (clamped), where the slider sits and what it says.
  for (const Case& c : {Case{10, 5, "5.0"}, Case{4.5f, 4.5f, "4.5"}, Case{50, 5, "5.0"}, Case{0, 0.5f, "0.5"},
                        Case{-3, 0.5f, "0.5"}, Case{nan, 1, "1.0"}}) {
    // The second argument is what an unreadable value falls back to, so NaN reads as 1 and shows
    // "1.0". Values out of range go to the nearer end: 50 ends up at position 5, and both 0 and -3
    // at 0.5.
    const float read = Manager::OptionSetting::ClampChatAppearingSpeed(c.stored, 1.0f);
    EXPECT_FLOAT_EQ(settings::SpeedSliderPosition(read), c.position) << c.stored;
    EXPECT_EQ(settings::SpeedLabel(read), c.label) << c.stored;
  }
  // The top of the slider is a special case: 5 stores the maximum game speed, while 4.5 is stored
  // unchanged. A stored 10 therefore sits at 5 and not at 10.
  EXPECT_FLOAT_EQ(settings::StoredSpeedForSliderPosition(5), static_cast<float>(vantor::global::Define::MAX_GAME_SPEED()));
  EXPECT_FLOAT_EQ(settings::StoredSpeedForSliderPosition(4.5f), 4.5f);
  EXPECT_FLOAT_EQ(settings::StoredSpeedForSliderPosition(0), Manager::OptionSetting::MIN_CHAT_APPEARING_SPEED);
  // Ties go away from zero on the value as the slider says it.
  for (auto [value, shown] : {std::pair{0.45f, "0.5"}, {0.25f, "0.3"}, {0.35f, "0.4"}, {1.04f, "1.0"}, {0.0f, "0.0"},
                              {1.0f, "1.0"}, {0.95f, "1.0"}}) {
    // Rounding the raw float would miss some of these. 0.35f is really about 0.34999999, which
    // rounds to 0.3, yet the label must say "0.4". 0.25f is an exact tie, which rounding half to
    // even would turn into "0.2" instead of "0.3".
    EXPECT_EQ(settings::OneDecimal(value), shown) << value;
  }
}

TEST(FeedbackMail, EveryPartIsEscaped) {
  engine::DeviceFacts device;
  device.model = "Pixel & Co?";
  device.osName = "Linux";
  device.osVersion = "6.1";
  // The address carries its own "?cc=x" and the model an ampersand, characters that would
  // otherwise start a new field in the link.
  const std::string url = settings::BuildFeedbackMailto("help@example.com?cc=x", "Velm", "1.3.4", device);
  // rfind with position 0 is a prefix test. The "?" and "=" of the address must come out as %3F
  // and %3D, which leaves the "?" before the subject as the first real one.
  EXPECT_EQ(url.rfind("mailto:help@example.com%3Fcc%3Dx?subject=Requirements%20for%20improvement%20%28Velm%29%20&body=", 0), 0u)
      << url;
  EXPECT_NE(url.find("Device%20Model%20%3A%20Pixel%20%26%20Co%3F%0A"), std::string::npos) << url;
  // The search starts just past the ampersand that introduces the body, so one found here would
  // have come from the device facts.
  EXPECT_EQ(url.find('&', url.find("&body=") + 1), std::string::npos) << "no field can be added";
  // Without an address there is no link at all, not a mailto with an empty recipient.
  EXPECT_EQ(settings::BuildFeedbackMailto("", "Velm", "1", device), "");
}

// Feeds ReadLoadResponse one refused answer after another. A failed result is named by its code,
// and a successful one still has to carry data that can be read as a save.
TEST(UserGameDataStorageResults, ADownloadIsCheckedWhenItArrives) {
  vantor::util::GameDataContainer good;
  // These bytes travel in well-formed JSON, so the refusal has to come from looking at the save
  // data itself.
  good.autoSavedData = {1, 2, 3};  // not a save file: refused as unreadable below
  struct Case {
    ResponseData response;
    bool usable;
    std::string reason;
  };
  const std::string emptyBoth = R"({"autoSavedData":[],"chapterInitialData":[],"collectibleItemData":[]})";
  // Has a collectible but no auto-saved progress, and that already counts as empty.
  const std::string noProgress = R"({"autoSavedData":[],"chapterInitialData":[],"collectibleItemData":[1]})";
  // No row expects a usable result. The code 42 matches no named result here and is reported as
  // its number, while a success with an empty body counts as empty data, not as a broken response.
  for (const Case& c : {
           Case{ResponseData::Make(ResultCode::NETWORK_ERROR, "down"), false, "NETWORK_ERROR"},
           Case{ResponseData::Make(ResultCode::HTTP_ERROR, ""), false, "HTTP_ERROR"},
           Case{ResponseData::Make(ResultCode::INTERNAL_ERROR, ""), false, "INTERNAL_ERROR"},
           Case{ResponseData::Make(ResultCode::EmptyGameData, ""), false, "EmptyGameData"},
           Case{ResponseData{42, "", ""}, false, "42"},
           Case{ResponseData::Make(ResultCode::SUCCESS, "", ""), false, "EmptyGameData"},
           Case{ResponseData::Make(ResultCode::SUCCESS, "", "{not json"), false, "RESPONSE_ERROR"},
           Case{ResponseData::Make(ResultCode::SUCCESS, "", emptyBoth), false, "EmptyGameData"},
           Case{ResponseData::Make(ResultCode::SUCCESS, "", noProgress), false, "EmptyGameData"},
           Case{ResponseData::Make(ResultCode::SUCCESS, "", Harnwick::API::UserGameData::GameDataPayloadToJson(good)),
                false, "RESPONSE_ERROR"},
       }) {
    const auto verdict = UserGameDataStorage::ReadLoadResponse(c.response);
    EXPECT_EQ(verdict.usable, c.usable) << c.response.ResultCode << " " << c.response.GameData;
    // Compares only the start, so a reason may go on with details after its name.
    EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << verdict.reason;
  }
}

class Settings : public ShellTest {
 protected:
  // The storage is a singleton that outlives the test, while the handlers from AnswerWith capture
  // this fixture, so they are taken out again here.
  void TearDown() override { UserGameDataStorage::Instance().SetRequests({}, {}); }

  SettingUIComponent& Panel() {
    engine::Node* node = Game().PanelRoot().Find("SettingUIComponent");
    return *node->GetComponent<SettingUIComponent>();
  }
  // Waits at most 120 frames for the slide to finish. A failed ASSERT in a helper returns from the
  // helper alone, so the test goes on with the failure recorded.
  void Open() {
    Panel().Show();
    ASSERT_TRUE(RunUntil([this] { return Panel().CurrentState() == SettingUIComponent::State::Shown; }, 120));
  }
  // A stand-in save server: answers 0.2 s later with the response given.
  void AnswerWith(ResponseData response, int* requests = nullptr) {
    // Builds the save or the load handler from one body; the flag picks the callback. The response
    // is captured by value because the handler runs after AnswerWith has returned, but the counter
    // is a plain pointer and must outlive the requests.
    auto answer = [this, response, requests](bool save) {
      return [this, response, requests, save](vantor::net::IDataServerCallbackListener* listener) {
        // Counted when the request arrives, not when it is answered, so a request still waiting is
        // included.
        if (requests) ++*requests;
        // The 0.2 s are about 12 frames. In that gap a test can press keys or ask again while the
        // waiting message is up.
        engine::Invoke(&Game(), [listener, response, save] {
          if (save) listener->OnSaveComplete(response);
          else listener->OnLoadComplete(response);
        }, 0.2);
      };
    };
    UserGameDataStorage::Instance().SetRequests(answer(true), answer(false));
  }
};

TEST_F(Settings, OpeningShowsTheStoredValuesAndSlidersApplyAtOnce) {
  Enter();
  // Stored before the panel opens, so the values below must come from the store and not from a
  // slider event.
  vantor::util::DataManager::SetChatAppearingSpeed(10);
  vantor::util::DataManager::SetBackgroundMusicVolume(0.45f);
  Open();
  EXPECT_FALSE(Game().m_focused);
  EXPECT_FLOAT_EQ(Panel().SpeedSlider().Value(), 5);
  EXPECT_EQ(Panel().SpeedLabel(), "5.0");
  EXPECT_EQ(Panel().MusicLabel(), "0.5") << "right on opening, no slider moved";
  EXPECT_EQ(Panel().VersionText(), "v1.3.4 (12048)");
  Panel().SpeedSlider().SetValue(4.5f);
  EXPECT_FLOAT_EQ(vantor::util::DataManager::ChatAppearingSpeed(), 4.5f);
  Panel().SpeedSlider().SetValue(5);
  // Moving to 5 stores the maximum speed, not 5, unlike the 4.5 just above.
  EXPECT_FLOAT_EQ(vantor::util::DataManager::ChatAppearingSpeed(), vantor::global::Define::MAX_GAME_SPEED());
  Panel().MusicSlider().SetValue(0.2f);
  // The fallback of -1 can't be mistaken for a volume, so this also shows that the key was
  // written.
  EXPECT_FLOAT_EQ(engine::PreferencesStore::Get().GetFloat(Manager::OptionSetting::BackgroundMusicVolumeSettingKey, -1), 0.2f);
  EXPECT_EQ(Panel().MusicLabel(), "0.2");
  // A stored zero never reaches a division.
  engine::PreferencesStore::Get().SetFloat(Manager::OptionSetting::ChatAppearingSpeedSettingKey, 0);
  // The zero goes in both through the preferences and through the setter, and reading the speed
  // must still give the minimum.
  vantor::util::DataManager::SetChatAppearingSpeed(0);
  EXPECT_FLOAT_EQ(vantor::util::DataManager::ChatAppearingSpeed(), Manager::OptionSetting::MIN_CHAT_APPEARING_SPEED);
}

// Walks the panel through its states while interrupting each slide. State and focus change inside
// the call itself, so they are checked before another frame runs.
TEST_F(Settings, SlideRaces) {
  Enter();
  using State = SettingUIComponent::State;
  Panel().Close();  // hidden: nothing
  EXPECT_EQ(Panel().CurrentState(), State::Hidden);
  EXPECT_TRUE(Game().m_focused);
  Panel().Show();
  Panel().Show();  // twice: one drop-in
  Frames(5);
  Panel().Close();  // during the drop-in: back up from where it is
  EXPECT_EQ(Panel().CurrentState(), State::MovingOut);
  EXPECT_TRUE(Game().m_focused);
  Frames(3);
  Panel().Show();  // during the slide-out: down again
  EXPECT_EQ(Panel().CurrentState(), State::MovingIn);
  EXPECT_FALSE(Game().m_focused);
  ASSERT_TRUE(RunUntil([this] { return Panel().CurrentState() == State::Shown; }, 120));
  // After the interrupted slides the panel must rest exactly at 0, with no offset left from the
  // position where it turned round.
  EXPECT_FLOAT_EQ(Panel().GetNode().Transform().AnchoredPosition().y, 0);
  // The back key closes the panel as Close() does. Its node is switched off once it is hidden, and
  // the chat has the focus again.
  Back();
  ASSERT_TRUE(RunUntil([this] { return Panel().CurrentState() == State::Hidden; }, 120));
  EXPECT_FALSE(Panel().GetNode().ActiveSelf());
  EXPECT_TRUE(Game().m_focused);
  // Not interactable: nothing opens.
  Game().interactable = false;
  Panel().Show();
  EXPECT_EQ(Panel().CurrentState(), State::Hidden);
}

TEST_F(Settings, LanguageChangeConfirmedCancelledAndBackKey) {
  Enter();
  vantor::util::DataManager::SetLanguageSetting(Languages::ENG);
  Open();
  auto& dropdown = Panel().LanguageDropdown();
  EXPECT_EQ(dropdown.Options().size(), 13u);
  EXPECT_EQ(dropdown.Options()[3], "中文(繁體)");
  // The value is the position in the list, and 1 is English here.
  EXPECT_EQ(dropdown.Value(), 1);
  dropdown.SetValue(1);  // the language in effect: nothing asked
  EXPECT_FALSE(PopupShowing());
  // Choosing another language only asks. Until it is confirmed the setting stays, and a cancel by
  // button or back key puts the dropdown back to 1.
  dropdown.SetValue(2);
  ASSERT_TRUE(Panel().LanguageConfirmationShowing());
  ASSERT_TRUE(PressPopupButton(Lang(23)));
  EXPECT_EQ(dropdown.Value(), 1);
  dropdown.SetValue(5);
  Back();  // the back key is a cancel
  EXPECT_FALSE(PopupShowing());
  EXPECT_EQ(dropdown.Value(), 1);
  EXPECT_EQ(vantor::util::DataManager::LanguageSetting(), Languages::ENG);

  // The banner's space is given up on the way to the title and reserved again on entry.
  auto& plugins = vantor::plugin::PluginManager::Get();
  // The real hook is kept and wrapped, so the space is still reserved while the heights are
  // recorded. It has to be put back before the test ends, because the plugin manager is shared and
  // the wrapper refers to local variables.
  const auto reserve = plugins.BannerSpaceHook();
  std::vector<float> reserved;
  plugins.SetBannerSpaceHook([&](float height) {
    reserved.push_back(height);
    reserve(height);
  });
  const int position = vantor::util::DataManager::Id();
  dropdown.SetValue(2);
  // Confirming takes effect inside the press: input and auto-save go off and the language is
  // changed before the move to the title has run a frame.
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  EXPECT_FALSE(Game().interactable);
  EXPECT_FALSE(Game().autoSaveEnabled);
  EXPECT_EQ(vantor::util::DataManager::LanguageSetting(), Languages::JPN);
  ASSERT_TRUE(RunUntil([this] { return app_->TitleScreen()->GetNode().ActiveSelf() && !app_->SceneManager().IsMoving(); }, 600));
  EXPECT_FALSE(Game().IsShown());
  EXPECT_EQ(vantor::util::DataManager::Id(), position) << "saved first: the story resumes where it was";
  // Exactly one call so far, with height 0. The entry after the title tap must add a second one,
  // which makes the size of 2 checked below.
  EXPECT_EQ(reserved, std::vector<float>{0.0f}) << "the title keeps no banner space";
  app_->OnTitleTap();
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 2000));
  Frames(2);
  ASSERT_EQ(reserved.size(), 2u);
  // Without an ad adapter there is no banner to make room for, so the height expected on entry is
  // 0.
  EXPECT_EQ(reserved.back(), plugins.adAdapter ? plugins.adAdapter->bannerSize().y : 0.0f);
  plugins.SetBannerSpaceHook(reserve);
  EXPECT_TRUE(Game().autoSaveEnabled);
  Open();
  EXPECT_EQ(Panel().LanguageDropdown().Value(), 2);
}

// A ticket stands for one showing of a message, not for the popup object, which is used again for
// later messages.
TEST_F(Settings, APopupTicketNeverClosesAMessageThatReusedItsInstance) {
  Boot();
  auto* popups = vantor::UIExtension::PopupMessageUtility::Get();
  using Type = vantor::UIExtension::PopupMessageUtility::MessageType;
  auto* first = popups->CreateMessage(Type::NoButton);
  first->SetupElement("first");
  settings::PopupTicket ticket(first);
  first->Dispose();
  auto* second = popups->CreateMessage(Type::NoButton);
  second->SetupElement("second");
  // The rest proves something only if the instance really is reused, hence an ASSERT.
  ASSERT_EQ(second, first) << "the pool hands the same instance out again";
  ticket.Close();
  EXPECT_TRUE(second->IsShowing());
  // A waiting message stays under the back key.
  second->ignoreBackKey = true;
  // Close() reports true although the message stays: the key press counts as handled and does not
  // pass on to what lies behind.
  EXPECT_TRUE(popups->Close());
  EXPECT_TRUE(second->IsShowing());
  second->Dispose();
}

TEST_F(Settings, ADownloadRotatesBackupsReplacesAndReentersThroughTheTitle) {
  Enter();
  // The download: this very save, moved to another position.
  const int position = vantor::util::DataManager::Id();
  // Builds a download that differs from the local save by one position. The moved state is saved
  // and packed first, then the old position is restored and saved again, so the file on disk is
  // the local state once more.
  vantor::util::DataManager::SetId(position + 1);
  ASSERT_TRUE(vantor::util::DataManager::SaveGameDataToAutoSavedGameData());
  const auto downloaded = vantor::util::DataManager::GenerateUploadSaveData();
  vantor::util::DataManager::SetId(position);
  ASSERT_TRUE(vantor::util::DataManager::SaveGameDataToAutoSavedGameData());
  const std::string local = SaveFile();
  int requests = 0;
  AnswerWith(ResponseData::Make(ResultCode::SUCCESS, "", Harnwick::API::UserGameData::GameDataPayloadToJson(downloaded)), &requests);
  Open();
  Panel().LoadGameData();
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  // The first request is still unanswered, so this one must be dropped; the request count of 1
  // below confirms it.
  Panel().LoadGameData();  // a second request while one is open: nothing
  Back();                  // the waiting message stays
  EXPECT_TRUE(PopupShowing());
  EXPECT_EQ(PopupText(), Lang(27));
  ASSERT_TRUE(RunUntil([this] { return PopupText() == Lang(43); }, 60));
  EXPECT_EQ(requests, 1);
  // The answer has arrived, but until the player presses the button the file is still the local
  // one, byte for byte.
  EXPECT_EQ(SaveFile(), local) << "nothing replaced before the button";
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  EXPECT_FALSE(Game().autoSaveEnabled);
  // The position changes within the press, before the move to the title begins to run.
  EXPECT_EQ(vantor::util::DataManager::Id(), position + 1);
  std::ifstream bak(folder_ / "AutoSavedGameData.bak1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bak), {}), local) << "the state before is the newest backup";
  ASSERT_TRUE(RunUntil([this] { return app_->TitleScreen()->GetNode().ActiveSelf() && !app_->SceneManager().IsMoving(); }, 600));
  EXPECT_EQ(vantor::util::DataManager::Id(), position + 1) << "the title waits at the downloaded position";
  app_->OnTitleTap();
  ASSERT_TRUE(RunUntil([this] { return Game().IsShown() && !app_->SceneManager().IsMoving(); }, 2000));
  // At least and not equal, because the chat may already have moved on by the time the entry is
  // complete.
  EXPECT_GE(vantor::util::DataManager::Id(), position + 1);
  EXPECT_TRUE(Game().autoSaveEnabled);
}

TEST_F(Settings, FailuresLeaveTheFilesAndSayWhy) {
  Enter();
  // Makes sure there is a current file to compare with after the failed download.
  ASSERT_TRUE(vantor::util::DataManager::SaveGameDataToAutoSavedGameData());
  const std::string local = SaveFile();
  AnswerWith(ResponseData::Make(ResultCode::EmptyGameData, ""));
  Open();
  Panel().LoadGameData();
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  // The popup must show the failure text together with the reason the server gave.
  ASSERT_TRUE(RunUntil([this] { return PopupText() == UserGameDataStorage::FormatResult(45, "EmptyGameData"); }, 60));
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  EXPECT_EQ(SaveFile(), local);
  EXPECT_TRUE(Game().autoSaveEnabled);

  // An upload whose local save fails sends nothing and names the local reason.
  int requests = 0;
  AnswerWith(ResponseData::Make(ResultCode::SUCCESS, ""), &requests);
  // A folder where the save file goes: no write can replace it, whoever runs the test.
  const fs::path file = folder_ / "AutoSavedGameData.bytes";
  fs::remove(file);
  fs::create_directory(file);
  Panel().SaveGameData();
  ASSERT_TRUE(PressPopupButton(Lang(22)));
  Frames(20);
  fs::remove_all(file);
  EXPECT_EQ(requests, 0);
  // The text formatted with an empty reason serves as the pattern. All but its last character must
  // match the start of the popup, and the popup must be longer than the pattern, so a reason has
  // to be there without its wording being fixed.
  const std::string failed = UserGameDataStorage::FormatResult(41, "");
  EXPECT_EQ(PopupText().substr(0, failed.size() - 1), failed.substr(0, failed.size() - 1)) << PopupText();
  EXPECT_GT(PopupText().size(), failed.size()) << "the local reason is named";
}

}  // namespace
}  // namespace shelltest
