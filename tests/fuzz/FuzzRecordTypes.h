/*
 * Maps a number to one of the game's record types, so that a fuzz target can run the same generic
 * code on whichever type its input selects. It also supplies stub definitions of Regist, which a
 * target expands to link without the real ones.
 */
#pragma once
// The record types the fuzz targets go through, picked by the first input byte.
#include "game/tables/Achievement.h"
#include "game/tables/Character.h"
#include "game/tables/ChatData.h"
#include "game/tables/ChatLanguage.h"
#include "game/tables/Checkpoint.h"
#include "game/tables/Credit.h"
#include "game/tables/End.h"
#include "game/tables/Events.h"
#include "game/tables/History.h"
#include "game/tables/Information.h"
#include "game/tables/Language.h"
#include "game/tables/Notification.h"
#include "game/tables/PR.h"
#include "game/tables/Prologue.h"
#include "game/tables/Route.h"
#include "game/tables/SettingValue.h"
#include "game/tables/SourceList.h"
#include "game/tables/Tag.h"
#include "game/tables/Timeline.h"

// Regist is not called by the fuzz targets (they store records themselves); these definitions
// keep the targets free of the registry and the engine.
#define VELM_FUZZ_NO_REGIST(T) \
  bool T::Regist() { return true; }

// Calls f exactly once with a default-constructed temporary. Every branch is compiled, so f must
// accept each of the types, for example a generic lambda taking its argument by value or const
// reference.
template <class F>
void WithRecordType(unsigned selector, F&& f) {
  // The remainder makes any selector valid: 18 reaches the default branch, 19 wraps to case 0, and
  // 255 gives 255 - 13 * 19 = 8, History. Reordering the cases changes which type an already saved
  // input exercises.
  switch (selector % 19) {
    case 0: f(Achievement{}); break;
    case 1: f(Character{}); break;
    case 2: f(ChatData{}); break;
    case 3: f(ChatLanguage{}); break;
    case 4: f(Checkpoint{}); break;
    case 5: f(Credit{}); break;
    case 6: f(End{}); break;
    case 7: f(Events{}); break;
    case 8: f(History{}); break;
    case 9: f(Information{}); break;
    case 10: f(Language{}); break;
    case 11: f(Notification{}); break;
    case 12: f(PR{}); break;
    case 13: f(Prologue{}); break;
    case 14: f(Route{}); break;
    case 15: f(SettingValue{}); break;
    case 16: f(SourceList{}); break;
    case 17: f(Timeline{}); break;
    default: f(Tag{}); break;
  }
}

// These are ordinary, non-inline member definitions, so expand the macro once per program, at
// namespace scope, and do not link it with the real definitions of the same functions.
#define VELM_FUZZ_REGIST_STUBS                                                                  \
  VELM_FUZZ_NO_REGIST(Achievement) VELM_FUZZ_NO_REGIST(Character) VELM_FUZZ_NO_REGIST(ChatData)  \
  VELM_FUZZ_NO_REGIST(ChatLanguage) VELM_FUZZ_NO_REGIST(Checkpoint) VELM_FUZZ_NO_REGIST(Credit)  \
  VELM_FUZZ_NO_REGIST(End) VELM_FUZZ_NO_REGIST(Events) VELM_FUZZ_NO_REGIST(History)              \
  VELM_FUZZ_NO_REGIST(Information) VELM_FUZZ_NO_REGIST(Language)                                 \
  VELM_FUZZ_NO_REGIST(Notification) VELM_FUZZ_NO_REGIST(PR) VELM_FUZZ_NO_REGIST(Prologue)        \
  VELM_FUZZ_NO_REGIST(Route) VELM_FUZZ_NO_REGIST(SettingValue) VELM_FUZZ_NO_REGIST(SourceList)   \
  VELM_FUZZ_NO_REGIST(Timeline)
