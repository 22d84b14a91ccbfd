/*
 * Sorts the character numbers and reports a start other than 0 and each gap after it, on the
 * record where the break shows. An empty table passes without a finding.
 */
#include "tools/tables/CharacterNumberCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Format.h"

namespace tables_tool {

void CheckCharacterNumbers(const StoryData& story, Findings& findings) {
  const StoryTable<Character>& table = story.character;
  if (table.records.empty()) return;
  // Number first, record index second: the sort orders by number, and the index still leads back
  // to the row. Equal numbers stay in table order.
  std::vector<std::pair<int, size_t>> numbers;
  for (size_t i = 0; i < table.records.size(); ++i) numbers.emplace_back(table.records[i].num, i);
  std::sort(numbers.begin(), numbers.end());
  if (numbers.front().first != 0) {
    findings.Add(table.At(numbers.front().second, Severity::Error, "character-number",
                          engine::Concat("the first character number is ", numbers.front().first,
                                         "; the numbers index the saved character list and start at 0")));
  }
  // With 0, 1 and 3 the finding lands on 3, the record after the gap.
  for (size_t k = 1; k < numbers.size(); ++k) {
    // Repeats are the duplicate check's; a gap leaves list entries no record owns.
    if (numbers[k].first > numbers[k - 1].first + 1) {
      findings.Add(table.At(numbers[k].second, Severity::Error, "character-number",
                            engine::Concat("character number ", numbers[k].first, " follows ", numbers[k - 1].first,
                                           ": the numbers index the saved character list and must run from 0 without gaps")));
    }
  }
}

}  // namespace tables_tool
