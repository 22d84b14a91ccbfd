#pragma once
// The script vocabulary: the values that the type, commandN and paramN fields of a chat record
// hold. The numbers are the stored values of the tables and never change.
namespace TagManager::Table {

struct Tag {
  // What a chat record is (field type).
  enum class NodeType : int {
    Blank = 0,                 // no cell; only a delay (and its commands)
    NormalDialog = 1,          // a speech bubble
    Monolog = 2,               // an inner monologue shown as an overlay; no cell
    Animation = 3,             // a video clip overlay, then a cell
    Select = 4,                // a two-way choice
    SystemMessage = 5,         // a system line (first style)
    Image = 6,                 // a picture cell
    Artifact = 7,              // a picture cell from the artifact folder
    Stat = 8,                  // an empty cell (commands only)
    Image_ForcePopup = 9,      // a picture overlay first, then a cell
    Blank_Playsound = 10,      // no cell and no delay (commands only)
    NormalDialog_Focused = 11, // an enlarged bubble overlay first, then a cell
    SystemMessage2 = 12,       // a system line (second style)
    Select3 = 13,              // a three-way choice
    Select4 = 14,              // a four-way choice
    Select1 = 15,              // a single choice
  };

  // What a command slot does (fields command1..command4).
  enum class Command : int {
    None = 0,
    Contains = 1,
    Unlock = 2,
    Show = 3,
    Set = 4,
    Play = 5,
    Stop = 6,
    Add = 7,
    Sub = 8,
    Is = 9,
    Bigger = 10,
    BiggerOrEqual = 11,
    Less = 12,
    LessOrEqual = 13,
    Transite = 14,
    SnapToTop = 15,
    Insert = 16,
    Disable = 17,
    Param = 18,
  };

  // What a command slot acts on (fields param1..param4).
  enum class Parameter : int {
    None = 0,
    Event = 1,
    Achievement = 2,
    History = 3,
    End = 4,
    Dream = 5,
    Death = 6,
    Route = 7,
    BGM = 8,
    EFM = 9,
    Character = 10,
    CharToChar = 11,
    Prologue = 12,
    Dream2 = 13,
    PushAlram = 14,
    AchievementHint = 15,
    HistoryHint = 16,
    CharacterInfo = 17,
    Background = 18,
    FadeIn = 19,
    FadeOut = 20,
  };

  static constexpr int kLastNodeType = static_cast<int>(NodeType::Select1);
  static constexpr int kLastCommand = static_cast<int>(Command::Param);
  static constexpr int kLastParameter = static_cast<int>(Parameter::FadeOut);

  // Conditions are evaluated before a record's actions; every other command is an action.
  static constexpr bool IsCondition(Command command) {
    return command == Command::Contains || command == Command::Is || command == Command::Bigger ||
           command == Command::BiggerOrEqual || command == Command::Less || command == Command::LessOrEqual;
  }
  // The choice records, which stop the chain until a button is pressed.
  static constexpr bool IsSelect(NodeType type) {
    return type == NodeType::Select || type == NodeType::Select3 || type == NodeType::Select4 ||
           type == NodeType::Select1;
  }
};

}  // namespace TagManager::Table
