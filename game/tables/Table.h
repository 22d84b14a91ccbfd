#pragma once
// The registry of loaded content: one dictionary per table, from record number to record, in
// file order. The common tables are filled once at boot and live for the run; ChatData and
// ChatLanguage are emptied and refilled at each chapter change (TableLoad::ClearChatDataTables).
#include "game/tables/Achievement.h"
#include "game/tables/Character.h"
#include "game/tables/ChatData.h"
#include "game/tables/ChatLanguage.h"
#include "game/tables/Checkpoint.h"
#include "game/tables/Credit.h"
#include "game/tables/End.h"
#include "game/tables/EndingList.h"
#include "game/tables/Events.h"
#include "game/tables/History.h"
#include "game/tables/Information.h"
#include "game/tables/Language.h"
#include "game/tables/Notification.h"
#include "game/tables/PR.h"
#include "game/tables/Prologue.h"
#include "game/tables/RecordDictionary.h"
#include "game/tables/Route.h"
#include "game/tables/SettingValue.h"
#include "game/tables/SourceList.h"
#include "game/tables/Timeline.h"

struct Table {
  static inline RecordDictionary<::Achievement> Achievement;
  static inline RecordDictionary<::Character> Character;
  static inline RecordDictionary<::ChatData> ChatData;
  static inline RecordDictionary<::ChatLanguage> ChatLanguage;
  static inline RecordDictionary<::Checkpoint> Checkpoint;
  static inline RecordDictionary<::Credit> Credit;
  static inline RecordDictionary<::End> End;
  static inline RecordDictionary<::Events> Events;
  static inline RecordDictionary<::History> History;
  static inline RecordDictionary<::Information> Information;
  static inline RecordDictionary<::Language> Language;
  static inline RecordDictionary<::Notification> Notification;
  static inline RecordDictionary<::PR> PR;
  static inline RecordDictionary<::Prologue> Prologue;
  static inline RecordDictionary<::Route> Route;
  static inline RecordDictionary<::SettingValue> SettingValue;
  static inline RecordDictionary<::SourceList> SourceList;
  static inline RecordDictionary<::Timeline> Timeline;
  static inline RecordDictionary<::EndingList> EndingList;

  // Empties every table (tests, and a full reload).
  static void ClearAll();
};
