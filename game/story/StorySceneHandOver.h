#pragma once
// The hand-overs from the story-ending commands to the story scenes. The scenes implement them;
// the game screen holds them (GameUIComponent).
#include <functional>

namespace vantor::ui {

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

}  // namespace vantor::ui
