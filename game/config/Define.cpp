/*
 * Works out the values that depend on an argument or on run-time data. The speed limit and the
 * addresses come from cached settings, read from their files on first use. The achievement number
 * is searched for anew on each call.
 */
#include "game/config/Define.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/config/DeploymentSettings.h"
#include "game/config/GameSetting.h"
#include "game/tables/Table.h"

namespace vantor::global {

int Define::GetCostByType(int _type) {
  switch (static_cast<TICKET_COST>(_type)) {
    case TICKET_COST::ONE: return 5;
    case TICKET_COST::BASIC: return 50;
    case TICKET_COST::PREMIUM: return 100;
    case TICKET_COST::DELUXE: return 200;
    default: return 0;
  }
}

int Define::MAX_GAME_SPEED() { return CoreSystem::GameSetting::Instance().SKIP_MODE ? 50 : 10; }

int Define::ACHIEVEMENT_INI() {
  if (Table::Achievement.Empty()) {
    engine::Log::Error("the Achievement table is empty; achievement numbers start at ", ACHIEVEMENT_INI_default);
    return ACHIEVEMENT_INI_default;
  }
  // Scans the whole table, so the order of its rows does not matter.
  int smallest = Table::Achievement.begin()->num;
  for (const ::Achievement& a : Table::Achievement) smallest = std::min(smallest, a.num);
  return smallest;
}

// The reference points into the cached settings and dangles after DeploymentSettings::Reload.
const std::string& Define::GOOGLEPLAY_URL() { return CoreSystem::DeploymentSettings::Instance().GOOGLEPLAY_URL; }
const std::string& Define::CM_ADRESS() { return CoreSystem::DeploymentSettings::Instance().CM_ADRESS; }
const std::string& Define::TWITTER() { return CoreSystem::DeploymentSettings::Instance().TWITTER; }

}  // namespace vantor::global
