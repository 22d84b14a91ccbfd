/*
 * Gathers four lists from the progress state, then writes them as one transcript line. The tables
 * only tell PrintRestartState which event and history numbers to ask DataManager about; whether
 * one is printed depends on its present state. PrintList gives each list the same form.
 */
#include "game/startup/AutoplayRestartState.h"

#include <ostream>
#include <string>
#include <vector>

#include "game/progress/DataManager.h"
#include "game/tables/Table.h"

namespace vantor::ui {

using vantor::util::DataManager;

namespace {

// Brings its own leading "; ", so calls chain straight after the position. Items 2:15 and 3:5
// under "stats" give "; stats 2:15 3:5".
void PrintList(std::ostream& out, const char* name, const std::vector<std::string>& items) {
  out << "; " << name;
  if (items.empty()) out << " none";
  for (const std::string& item : items) out << " " << item;
}

}  // namespace

void PrintRestartState(std::ostream& out, int checkpointId) {
  std::vector<std::string> stats;
  std::vector<std::string> relocked;
  const auto& characters = DataManager::CharacterList();
  for (size_t i = 0; i < characters.size(); ++i) {
    if (characters[i].stat != 0) stats.push_back(std::to_string(i) + ":" + std::to_string(characters[i].stat));
    if (characters[i].relocked) relocked.push_back(std::to_string(i));
  }
  // The flags the story knows of (the Events table) that are set now.
  std::vector<std::string> events;
  for (const ::Events& e : Table::Events) {
    if (DataManager::GetEventContains(e.num)) events.push_back(std::to_string(e.num));
  }
  // And any flag of the checkpoint the Events table does not list.
  if (const ::Checkpoint* checkpoint = Table::Checkpoint.Find(checkpointId)) {
    // An id without a checkpoint record skips this step, and the line is still printed.
    for (uint32_t e : checkpoint->events) {
      const std::string id = std::to_string(e);
      // The Contains test keeps out flags the first loop has already asked about, which would
      // otherwise appear twice.
      if (!Table::Events.Contains(static_cast<int>(e)) && DataManager::GetEventContains(static_cast<int>(e))) events.push_back(id);
    }
  }
  std::vector<std::string> disabled;
  for (const ::History& h : Table::History) {
    if (DataManager::GetHistoryDisableState(h.num)) disabled.push_back(std::to_string(h.num));
  }
  out << "= STATE position " << DataManager::Id();
  PrintList(out, "stats", stats);
  PrintList(out, "events", events);
  PrintList(out, "locked again", relocked);
  PrintList(out, "disabled", disabled);
  out << "\n";
}

}  // namespace vantor::ui
