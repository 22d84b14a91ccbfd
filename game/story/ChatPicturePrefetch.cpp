// The pictures a record will show, handed to the picture prefetch when the record starts, so
// they are decoded during its delay instead of in the frame that first draws them.
#include "game/story/ChatUIComponent.h"
#include "game/story/ChatRecordAccess.h"

#include "game/localisation/StringTable.h"
#include "game/story/ScriptValue.h"
#include "game/tables/DataBaseManager.h"

namespace vantor::ui {

using vantor::util::DataManager;
using NodeType = TagManager::Table::Tag::NodeType;
using Command = TagManager::Table::Tag::Command;
using Parameter = TagManager::Table::Tag::Parameter;
using namespace chat_records;

namespace {

// The picture of a SourceList record (portraits, thumbnails, the story scenes' pictures).
std::string SourcePicture(int sourceNumber) { return DataBaseManager::Ins().GetSourceList(sourceNumber).Image; }

}  // namespace

std::vector<std::string> ChatUIComponent::PicturesOf(const ChatData& r) {
  std::vector<std::string> pictures;
  const NodeType type = TypeOf(r);
  // The chat cell's and the picture overlay's picture (ImageCell, ImagePopoverUIComponent): the
  // record's text names it; the atlases find it by that name, whatever folder the cell says.
  if (type == NodeType::Image || type == NodeType::Artifact || type == NodeType::Image_ForcePopup)
    pictures.push_back(Manager::StringTable().ChatLang(r.num).content);
  // The focused dialog's portrait and the monologue's thumbnail.
  if (type == NodeType::NormalDialog_Focused && r.command1 == static_cast<int>(Command::Param)) {
    if (auto n = ScriptValue::Int(r.value1)) pictures.push_back(SourcePicture(*n));
  }
  if (type == NodeType::Monolog && r.thumbnail != 0) pictures.push_back(SourcePicture(r.thumbnail));
  // What the record's commands show: a new chat background, a story scene's picture.
  for (int slot = 1; slot <= 4; ++slot) {
    const Command command = CommandOf(r, slot);
    const Parameter parameter = ParameterOf(r, slot);
    if (command == Command::Set && parameter == Parameter::Background) {
      pictures.push_back(ValueOf(r, slot));
    } else if (command == Command::Show && (parameter == Parameter::End || parameter == Parameter::Dream ||
                                            parameter == Parameter::Dream2)) {
      auto v = ScriptValue::Int(ValueOf(r, slot));
      if (const ::End* end = v ? DataBaseManager::Ins().GetEnd(*v) : nullptr) pictures.push_back(SourcePicture(end->imageCode));
    } else if ((command == Command::Add || command == Command::Sub) && parameter == Parameter::Character) {
      // A stat change of an unlocked character shows its profile picture in the banner.
      auto pair = ScriptValue::Pair(ValueOf(r, slot));
      const ::Character* character = pair ? DataBaseManager::Ins().GetCharacter(pair->first) : nullptr;
      if (character && DataManager::GetCharacterState(pair->first))
        pictures.push_back(SourcePicture(character->profileImageCode));
    }
  }
  std::erase(pictures, std::string());
  return pictures;
}

void ChatUIComponent::PrefetchPicturesSoon(const ChatData& record) {
  if (!picturePrefetch_) return;
  for (const std::string& picture : PicturesOf(record)) picturePrefetch_(picture);
  // The record after it, when only one can follow: a picture record without a delay shows in
  // the frame after this record, with no delay of its own to decode in.
  if (record.nextIndices.size() == 1 && !record.selectIndexRandom) {
    if (const ChatData* next = Record(static_cast<int>(record.nextIndices[0])))
      for (const std::string& picture : PicturesOf(*next)) picturePrefetch_(picture);
  }
}

}  // namespace vantor::ui
