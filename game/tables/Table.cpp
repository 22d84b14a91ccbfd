/*
 * Empties the whole registry, which ends every pointer that Find handed out; a dictionary added to
 * Table needs its line here.
 */
#include "game/tables/Table.h"

void Table::ClearAll() {
  Achievement.Clear();
  Character.Clear();
  ChatData.Clear();
  ChatLanguage.Clear();
  Checkpoint.Clear();
  Credit.Clear();
  End.Clear();
  Events.Clear();
  History.Clear();
  Information.Clear();
  Language.Clear();
  Notification.Clear();
  PR.Clear();
  Prologue.Clear();
  Route.Clear();
  SettingValue.Clear();
  SourceList.Clear();
  Timeline.Clear();
  EndingList.Clear();
}
