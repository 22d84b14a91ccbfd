#pragma once
// The hand-overs from the story-ending commands to the story scenes. The scenes implement them;
// the chat's host holds them (ChatHost).
#include <functional>

#include "game/story/TagManager.h"

namespace vantor::ui {

// The scene types the story-ending commands hand over: the values of their parameters.
inline constexpr int kRouteEndingScene = static_cast<int>(TagManager::Table::Tag::Parameter::End);      // 4
inline constexpr int kDreamEndingScene = static_cast<int>(TagManager::Table::Tag::Parameter::Dream);    // 5
inline constexpr int kDeathScene = static_cast<int>(TagManager::Table::Tag::Parameter::Death);          // 6
inline constexpr int kDreamInterludeScene = static_cast<int>(TagManager::Table::Tag::Parameter::Dream2);  // 13

// The end screen: type 4 a route ending, 5 a dream ending, 13 the picture variant.
class IEndUIComponent {
 public:
  virtual ~IEndUIComponent() = default;
  virtual void Show(int id, int _type, std::function<void(int)> _callback) = 0;
};

// The dream interlude (type 13): its picture sequence; closing it resumes the chat.
class IDream2UIComponent {
 public:
  virtual ~IDream2UIComponent() = default;
  virtual void Show(int id, int _type, std::function<void(int)> _callback) = 0;
};

// The scene manager's move from the game screen to the death screen (the death's End id).
class IDeathSceneMove {
 public:
  virtual ~IDeathSceneMove() = default;
  virtual void MoveToDeathScene(int myValue) = 0;
};

// The death screen as the scene manager's death move drives it: InitUI while the screen is dark,
// LazyInitUI once the fade-in has revealed it.
class IDeathUIComponent {
 public:
  virtual ~IDeathUIComponent() = default;
  virtual void InitUI(int id) = 0;
  virtual void LazyInitUI() = 0;
};

}  // namespace vantor::ui
