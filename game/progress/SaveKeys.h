#pragma once
// The keys of the progress, with the file that holds each. Keys with "{0}" take the decimal id.
// Defaults: ChatID and TimeLineChatID 10000100, RouteId 4000 (Define), CharactersData one
// default entry per Character row, BackGroundImg "default", ChatDataList and
// CharacterInfoAddList and every PlayHistory empty, BackgroundMusicHistory "", every collectable false,
// UserTicketAmount the setting USER_TICKET_DEFAULT_AMOUNT, the ticket agreement false.
#include <string_view>

namespace vantor::util::SaveKeys {

// Save-store files.
inline constexpr std::string_view AutoSavedFile = "AutoSavedGameData.bytes";
inline constexpr std::string_view CollectableFile = "CollectableItemData.bytes";
inline constexpr std::string_view PlayerDataFile = "PlayerData.bytes";  // earlier builds; read only

// "AutoSavedGameData.bytes".
inline constexpr std::string_view ChatID = "ChatID";
inline constexpr std::string_view TimeLineChatID = "TimeLineChatID";
inline constexpr std::string_view RouteId = "RouteId";
inline constexpr std::string_view CharactersData = "CharactersData";
inline constexpr std::string_view BackGroundImg = "BackGroundImg";
inline constexpr std::string_view ChatDataList = "ChatDataList";
inline constexpr std::string_view EventsData = "EventsData_{0}";
inline constexpr std::string_view EventsDataPart = "EventsData_";
inline constexpr std::string_view BackgroundMusicHistory = "BackgroundMusicHistory";
inline constexpr std::string_view CharacterInfoAddList = "CharacterInfoAddList";  // also in PlayerData.bytes
// The play history of chapter {0}: what was read there before the chat list of the chapter began
// (the whole reading, for a chapter that is not the live one). Same records as ChatDataList.
inline constexpr std::string_view PlayHistory = "PlayHistory_{0}";

// "CollectableItemData.bytes".
inline constexpr std::string_view Achievement = "Achievement_{0}_State";
inline constexpr std::string_view AchievementHint = "AchievementHint_{0}_State";
inline constexpr std::string_view History = "History_{0}_State";
inline constexpr std::string_view HistoryHint = "HistoryHint_{0}_State";
inline constexpr std::string_view HistoryDisable = "HistoryDisable_{0}_State";
inline constexpr std::string_view RouteState = "Route_{0}_State";
// An ending, dream or death the player has seen (the route map shows it); kept across play-throughs.
inline constexpr std::string_view EndingState = "Ending_{0}_State";
inline constexpr std::string_view AchievementDataUpdated = "AchievementDataUpdated";
inline constexpr std::string_view HistoryDataUpdated = "HistoryDataUpdated";
inline constexpr std::string_view RouteDataUpdate = "RouteDataUpdate";

// The preferences store.
inline constexpr const char* UserTicketAmount = "UserTicketAmount";
inline constexpr const char* PlayerTicketManagingAgreementState = "PlayerTicketManagingAgreementState";
inline constexpr const char* LastInterstitialAdDisplayTime = "LastInterstitialAdDisplayTime";
inline constexpr const char* LastRewardedAdDisplayTime = "LastRewardedAdDisplayTime";

}  // namespace vantor::util::SaveKeys
