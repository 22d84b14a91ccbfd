#pragma once
// The data set's tag vocabulary: the column types of its sheets and its fixed parameters.
// These are namespaces so that the script vocabulary (NodeType, Command, Parameter) can be
// declared beside them, in TagManager::Table::Tag, by the chat interpreter.
namespace TagManager::Table::Tag {

// The column types of the data set's sheets.
enum class Type : int {
  Bit = 0,
  TinyInt = 1,
  SmallInt = 2,
  Int = 3,
  BigInt = 4,
  Float = 5,
  Double = 6,
  Char50 = 7,
  Char100 = 8,
  Char150 = 9,
  VarChar50 = 10,
  VarChar100 = 11,
  VarChar150 = 12,
  StructStart = 13,
  StructEnd = 14,
};

}  // namespace TagManager::Table::Tag

namespace TagManager::Table::PR {

// The data set's fixed parameters (the same values are constants of vantor::global::Define).
inline constexpr int StatMinimum = 0;
inline constexpr int StatMaximum = 100;
inline constexpr int DefaultChatDataID = 10000100;
inline constexpr int DefaultStat = 0;
inline constexpr int DefaultRouteID = 4000;

}  // namespace TagManager::Table::PR
