#pragma once
// The chapter loader: swaps the current chapter's two chat tables (ChatData{n}, Chat{n}KOR) and
// restarts the chat in them. It is the part of the application root that the interpreter, the
// story scenes and the timeline call to restart the story at a chat id.
//
// One instance lives with the application root; it registers itself as Ins() while it exists.
// What happens once a chapter is in memory is the game screen's and the scene flow's business:
// the two hooks run in order from the load's completion.
#include <functional>

class ChapterLoader {
 public:
  ChapterLoader();
  ~ChapterLoader();
  ChapterLoader(const ChapterLoader&) = delete;
  ChapterLoader& operator=(const ChapterLoader&) = delete;

  static ChapterLoader* Ins();

  // The game screen builds its chat view (InitChatUI), then the scene flow fades in.
  std::function<void()> InitChatUI;
  std::function<void()> EndMoveTitleSceneToGameScene;

  // Loads the chapter of the current chat id and enters the game screen.
  void NextChapterStart();
  // Restarts the story at _id, in another chapter or the same one. An id whose chapter has no
  // tables changes nothing (false).
  bool ResetChatDataPoc(int _id);

  // Stops the chat, then loads the chapter of the current chat id. False when that chapter has no
  // tables (logged; nothing is loaded).
  bool DoChapterLoad();
  void DoOnCallBackChapterLoad();

  // How many chapter loads completed (tests and the autoplay's report).
  int CompletedLoads() const { return completedLoads_; }

 private:
  ChapterLoader* previous_ = nullptr;
  int completedLoads_ = 0;
};
