/*
 * Starts table loads and answers queries over the registered records. A load stores one callback,
 * points the loader's completion at DoCompleteLoadTable, then passes the loader methods to
 * engine::Invoke. While chat records register, AddChatData also builds a background index per
 * chapter, which GetBgImage later searches. The other queries read the Table registry directly, so
 * they find only what has been loaded by then.
 */
#include "game/tables/DataBaseManager.h"

#include <cstdint>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/frame/Engine.h"
#include "game/config/Define.h"

using vantor::global::Define;

namespace {
// The parameter value of a command that sets the background (its value is the image name).
constexpr int kBackgroundParameter = 18;

// A function-local static is built on first use, so callers don't depend on the initialisation
// order of globals.
std::unique_ptr<DataBaseManager>& Instance() {
  static std::unique_ptr<DataBaseManager> instance;
  return instance;
}

// The common tables, in the order they are read at boot (the sixteen of the design, then the
// endings list of the ending credits).
constexpr const char* kCommonLoaders[] = {"Achievement", "Character", "Checkpoint", "Credit",
                                          "End",         "Events",    "History",    "Information",
                                          "LanguageKOR", "Notification", "PR",      "Prologue",
                                          "Route",       "SettingValue", "SourceList", "Timeline",
                                          "EndingList"};
}  // namespace

DataBaseManager& DataBaseManager::Ins() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<DataBaseManager>();
  return *instance;
}

// The loader, the pending callback and the background index go with the instance, and references
// obtained from Ins() dangle afterwards.
void DataBaseManager::ResetIns() { Instance().reset(); }

// Repeated calls keep the existing loader, and with it the errors it has gathered.
void DataBaseManager::Init() {
  if (!m_tableLoad) m_tableLoad = std::make_unique<TableLoad>();
}

const std::vector<TableLoadError>& DataBaseManager::LoadErrors() const {
  // Static, so the returned reference stays valid when no loader exists yet.
  static const std::vector<TableLoadError> none;
  return m_tableLoad ? m_tableLoad->Errors() : none;
}

void DataBaseManager::CommDBLoad(std::function<void()> _Callback) {
  Init();
  // There is a single callback slot: starting another load before this one completes replaces the
  // callback.
  m_callBack = std::move(_Callback);
  m_tableLoad->SetReadComplete([this] { DoCompleteLoadTable(); });
  // The queued calls hold this raw pointer, so the loader must still exist when they run.
  TableLoad* load = m_tableLoad.get();
  for (const char* name : kCommonLoaders) {
    const TableLoad::Loader loader = TableLoad::FindLoader(name);
    // The loader is a pointer to a TableLoad member function, hence the call through ->*.
    auto run = [load, loader] { (load->*loader)(); };
    engine::Invoke(load, std::move(run), 0);
  }
}

void DataBaseManager::ChapterDataLoad(int _chapterID, std::function<void()> myOnCallback) {
  Init();
  if (_chapterID == kDeveloperChapter) {
    if (myOnCallback) myOnCallback();
    return;
  }
  // Kept in 64 bits so that the range check comes before the narrowing to int; an id outside the
  // int range counts as not loaded.
  const int64_t first = Define::FirstChatIdOf(_chapterID);
  // Both tables are checked because they're filled by separate loaders, and one alone doesn't make
  // the chapter ready.
  if (first >= INT32_MIN && first <= INT32_MAX && Table::ChatData.Contains(static_cast<int>(first)) &&
      Table::ChatLanguage.Contains(static_cast<int>(first))) {
    if (myOnCallback) myOnCallback();
    return;
  }
  // The loaders are looked up before the callback is kept, so a chapter that raises leaves no
  // callback behind for the next load to call.
  const TableLoad::Loader chatData = TableLoad::FindLoader(engine::Format("ChatData{0}", _chapterID));
  // For chapter 3 the two names looked up are ChatData3 and Chat3KOR.
  const TableLoad::Loader chatLanguage = TableLoad::FindLoader(engine::Format("Chat{0}{1}", _chapterID, "KOR"));
  if (!chatData) throw std::runtime_error(engine::Format("ChatData{0} is not found", _chapterID));
  if (!chatLanguage) throw std::runtime_error(engine::Format("Chat{0}{1} is not found", _chapterID, "KOR"));

  m_callBack = std::move(myOnCallback);
  m_tableLoad->SetReadComplete([this] { DoCompleteLoadTable(); });
  TableLoad* load = m_tableLoad.get();
  auto runChatData = [load, chatData] { (load->*chatData)(); };
  auto runChatLanguage = [load, chatLanguage] { (load->*chatLanguage)(); };
  engine::Invoke(load, std::move(runChatData), 0);
  engine::Invoke(load, std::move(runChatLanguage), 0);
}

void DataBaseManager::DoCompleteLoadTable() {
  // Cleared before the call: the callback may start the next load and set the slot again.
  std::function<void()> callBack = std::move(m_callBack);
  // A moved-from std::function is in an unspecified state, so the slot is emptied explicitly; a
  // second completion then calls nothing.
  m_callBack = nullptr;
  if (callBack) callBack();
}

void DataBaseManager::AddChatData(ChatData myChatData) {
  // Read before the move below, since the record can't be relied on after it.
  const int num = myChatData.num;
  // A record the table refuses must not reach the index, or its image would stand for a chat node
  // that was never stored.
  if (!Table::ChatData.Add(std::move(myChatData))) return;
  IndexBackground(*Table::ChatData.Find(num));
}

// Command 1 takes precedence over command 2, so a node adds one image at most.
void DataBaseManager::IndexBackground(const ::ChatData& data) {
  if (data.param1 == kBackgroundParameter) {
    IndexValue(data.num, data.value1);
  } else if (data.param2 == kBackgroundParameter) {
    IndexValue(data.num, data.value2);
  }
}

void DataBaseManager::IndexValue(int num, const std::string& value) {
  ChapterBackgrounds& chapter = _chatDataByChapterBgImage[Define::ChapterOf(num)];
  // The id set keeps the first image of a chat id; a repeat leaves the entries as they are.
  if (chapter.ids.insert(num).second) chapter.entries.emplace_back(num, value);
}

const ::ChatData* DataBaseManager::GetChatData(int _index) const { return Table::ChatData.Find(_index); }
const ::Achievement* DataBaseManager::GetAchievement(int _index) const { return Table::Achievement.Find(_index); }
const ::History* DataBaseManager::GetHistory(int _index) const { return Table::History.Find(_index); }
const ::Character* DataBaseManager::GetCharacter(int _index) const { return Table::Character.Find(_index); }
const ::End* DataBaseManager::GetEnd(int _index) const { return Table::End.Find(_index); }
const ::Checkpoint* DataBaseManager::GetCheckpoint(int _index) const { return Table::Checkpoint.Find(_index); }
const ::Prologue* DataBaseManager::Prologue(int _index) const { return Table::Prologue.Find(_index); }

::SourceList DataBaseManager::GetSourceList(int _index) const {
  // Returns a copy, so the caller's record doesn't depend on the table, unlike the pointer lookups
  // above.
  if (const ::SourceList* found = Table::SourceList.Find(_index)) return *found;
  ::SourceList missing;
  missing.Num = 0;
  missing.Image = "Images/error";
  return missing;
}

std::optional<std::vector<::Information>> DataBaseManager::GetInformationsByChar(int _charIndex) const {
  // No value means the table holds no records at all; an empty list means that this character has
  // none.
  if (Table::Information.Empty()) return std::nullopt;
  std::vector<::Information> found;
  for (const ::Information& info : Table::Information) {
    if (info.Character == _charIndex) found.push_back(info);
  }
  return found;
}

std::vector<::Route> DataBaseManager::GetRoutes(int chapter) const {
  std::vector<::Route> found;
  for (const ::Route& route : Table::Route) {
    if (route.chapter == chapter) found.push_back(route);
  }
  return found;
}

std::vector<::Checkpoint> DataBaseManager::GetCheckpoints(int chapter) const {
  std::vector<::Checkpoint> found;
  // Routes form the outer loop, so the result is grouped by route rather than following the
  // checkpoint table's order.
  for (const ::Route& route : GetRoutes(chapter)) {
    for (const ::Checkpoint& checkpoint : Table::Checkpoint) {
      if (checkpoint.routeID == route.num) found.push_back(checkpoint);
    }
  }
  return found;
}

// Walks the chapter's entries, remembering the last one passed. With entries at ids 10 and 20, id
// 15 gives the image of 10, id 20 gives its own, and id 5 gives the empty text.
std::string DataBaseManager::GetBgImage(int myChatDataIndex) const {
  auto chapter = _chatDataByChapterBgImage.find(Define::ChapterOf(myChatDataIndex));
  if (chapter == _chatDataByChapterBgImage.end()) return {};
  const std::string* last = nullptr;
  for (const auto& [id, image] : chapter->second.entries) {
    if (id == myChatDataIndex) return image;
    // Stopping here relies on the entries being in ascending id order, which comes from the order
    // of registration; nothing sorts them.
    if (id > myChatDataIndex) break;
    last = &image;
  }
  return last ? *last : std::string();
}

std::string DataBaseManager::LoadCreditTextFromDB() const {
  std::string text;
  for (const ::Credit& credit : Table::Credit) {
    switch (credit.type) {
      case 0:
        // The leading line break leaves a blank line between this entry and the text before it.
        text += "\n<size=50><color=#808080ff>" + credit.content + "</color></size>\n";
        break;
      case 1:
        text += "<size=><color=#808080ff>" + credit.content + "</color></size>\n";
        break;
      case 2:
        text += "<size=60><b><color=#ffffffff>" + credit.content + "</color></b></size>\n";
        break;
      default:
        break;
    }
  }
  return text;
}
