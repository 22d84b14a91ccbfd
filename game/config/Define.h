#pragma once
// The game's constants: identifiers and defaults, ticket prices, sound and image names, and the
// numbers of the user-interface language strings (StringTable::Lang).
#include <array>
#include <cstdint>
#include <string_view>

#include "game/localisation/Languages.h"

namespace vantor::global {

// Choice cost levels; Define::GetCostByType gives their tickets.
enum class TICKET_COST : int { FREE = 0, ONE = 1, BASIC = 2, PREMIUM = 3, DELUXE = 4 };

struct Define {
  // Identifiers and defaults.
  static constexpr int CHAPTER_DIGIT_VAR = 10000000;  // chat id / this = chapter
  static constexpr int ChapterOf(int64_t chatId) { return static_cast<int>(chatId / CHAPTER_DIGIT_VAR); }
  // A chapter's first chat id (ending in 100), in 64 bits so no chapter number overflows.
  static constexpr int64_t FirstChatIdOf(int64_t chapter) { return chapter * CHAPTER_DIGIT_VAR + 100; }
  static constexpr int DefaultChatDataID = 10000100;
  static constexpr int DefaultRouteID = 4000;
  static constexpr int DefaultStat = 0;
  static constexpr int StatMinimum = 0;
  static constexpr int StatMaximum = 100;
  static constexpr int ACHIEVEMENT_INI_default = 10000;
  static constexpr int HISTORY_INI = 23000;
  static constexpr int IS_SHOW_CREDIT_CHECK_EVENT = 10;
  static constexpr int ENDING_DIRECT_START_ROUTE_CHECKPOINT1 = 37;
  static constexpr int ENDING_DIRECT_START_ROUTE_CHECKPOINT2 = 38;
  static constexpr int ENDING_DIRECT_START_ROUTE_CHECKPOINT3 = 39;
  static constexpr float DEFAULT_MUSIC_VOLUME = 0.5f;
  static constexpr float DEFAULT_EFM_VOLUME = 0.5f;

  // Tickets and advertising.
  static constexpr int TICKET_COST_BASIC = 5;
  static constexpr int RewardedAdRewardAmount = 60;
  static constexpr int TicketShortageAlaramValue = 40;
  static constexpr int REQUEST_STEP1 = 3;
  static constexpr int REQUEST_STEP2 = 5;

  // Sounds and images (resource names).
  static constexpr std::string_view ENDING_BGM = "bgm_intro";
  static constexpr std::string_view UI_CLICK_EFM = "efm_comm_click";
  static constexpr std::string_view SELECT_CLICK_EFM = "efm_comm_click";
  static constexpr std::string_view INTRO_CLICK_EFM = "efm_comm_click";
  static constexpr std::string_view DEFAULT_BG_IMG = "bg_default_00";
  static constexpr std::string_view ACHIVE_LOCK_IMG = "Achievement/ui_ic_locked_00";
  static constexpr std::string_view ARTIFACTS_LOCK_IMG = "Achievement/ui_ic_locked_00";
  static constexpr std::string_view ENDING_LOCK_IMG = "Achievement/ui_ic_locked_00";
  static constexpr std::string_view THUMBNAIL_DEFAULT = "Thumbnail/th_lock";
  // The resource folder of the chat cell templates.
  static constexpr std::string_view CHAT_CELL_VIEW_TEMPLATE_PATH = "ChatCellViewTemplates";

  // User-interface language string numbers.
  static constexpr int TAP_TO_CONTINUE = 0;
  static constexpr int TURN_ON_MUSIC = 1;
  // Titles of the game screen's tabs.
  static constexpr int ACHIEVEMENT = 2;
  static constexpr int ALBUM = 3;
  static constexpr int CHARACTER = 4;
  static constexpr int TIME_LINE = 5;
  static constexpr int SET_TITLE = 6;
  static constexpr int FAVOR = 7;
  static constexpr int MAX = 8;
  static constexpr int PRE_HISTORY = 9;
  static constexpr int SETTING = 11;
  static constexpr int BGM_MUSIC = 12;
  static constexpr int EFFECT_SOUND = 13;
  static constexpr int GAME_SPEED = 14;
  static constexpr int LANGUAGE = 15;
  static constexpr int CREDIT = 16;
  static constexpr int ARE_U_SET_TITLE = 17;
  static constexpr int ALBUM_UNLOCK_TXT = 20;
  static constexpr int BTN_TXT_YES = 24;
  static constexpr int BTN_TXT_NO = 25;
  static constexpr int SAVE_GAME_DATA = 37;
  static constexpr int LOAD_GAME_DATA = 38;
  static constexpr int GOTO_CHECK_POINT = 63;
  static constexpr int ENDING_CREDIT_UI_MAIN_TXT = 64;
  static constexpr int ACHIEVEMENT_UNLOCK_TXT = 65;
  static constexpr int EXIT_GAME_TXT = 67;
  static constexpr int STORE = 68;
  static constexpr int RESTART_TXT = 69;
  static constexpr int NOTICE_TXT = 72;
  static constexpr int CHECK_POINT_POP_TITLE = 73;
  // The start-up's messages: a save restored from a backup, a save lost, a saved position that
  // names no record of this build, a chapter that could not be loaded, progress that cannot be saved.
  static constexpr int SAVE_RESTORED_TXT = 90;
  static constexpr int SAVE_LOST_TXT = 91;
  static constexpr int POSITION_FALLBACK_TXT = 92;
  static constexpr int CHAPTER_LOAD_FAILED_TXT = 93;
  static constexpr int SAVE_FAILED_TXT = 94;
  static constexpr int BTN_TXT_OK = 18;

  // Whether the game-link window uses local images instead of downloaded ones.
  static constexpr bool GAME_LINK_NOTICE_LOCAL = false;

  // The languages that may be chosen, in order (the same list as LanguageManager's).
  static constexpr std::array<vantor::data::Languages, 13> ENABLE_LANGUAGES = {
      vantor::data::Languages::KOR, vantor::data::Languages::ENG, vantor::data::Languages::JPN,
      vantor::data::Languages::CNT, vantor::data::Languages::PRT, vantor::data::Languages::GER,
      vantor::data::Languages::FRE, vantor::data::Languages::RUS, vantor::data::Languages::ESP,
      vantor::data::Languages::IDN, vantor::data::Languages::THA, vantor::data::Languages::VNM,
      vantor::data::Languages::TUR};

  // The tickets of a cost level: ONE 5, BASIC 50, PREMIUM 100, DELUXE 200, anything else 0.
  static int GetCostByType(int _type);
  // The upper end of the chat speed slider: 50 with the SKIP_MODE build flag, otherwise 10.
  static int MAX_GAME_SPEED();
  // The smallest achievement number in Table::Achievement. An empty table is a data error:
  // it is logged and ACHIEVEMENT_INI_default is answered.
  static int ACHIEVEMENT_INI();

  // The outside addresses, deployment settings read from GameSettingData/Deployment.json in the
  // content folder (empty when the file or the entry is missing).
  static const std::string& GOOGLEPLAY_URL();
  static const std::string& CM_ADRESS();
  static const std::string& TWITTER();
};

}  // namespace vantor::global
