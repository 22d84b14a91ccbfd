#pragma once
// The chapter loader: swaps the current chapter's two chat tables (ChatData{n}, Chat{n}KOR) and
// reports when the chapter is in memory. The app's root owns it and decides what happens around
// a load (the chat stopped first, the game screen entered after).
//
// One load at a time: the table loader has a single completion slot, so a load asked for while
// one runs is refused (false), never queued behind it and never allowed to drop its completion.
// A chapter whose script is missing or empty is a failure (onFailed), not an empty chat.
#include <functional>
#include <string>

class ChapterLoader {
 public:
  struct Hooks {
    std::function<void()> stopChat;                      // before the tables are cleared
    std::function<void()> onLoaded;                      // the chapter is in memory
    std::function<void(const std::string&)> onFailed;    // it could not be loaded (the reason)
  };

  ChapterLoader() = default;
  explicit ChapterLoader(Hooks hooks) : hooks_(std::move(hooks)) {}
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // Stops the chat, then starts loading the chapter of the current chat id. False, changing
  // nothing, when that chapter has no tables or a load runs already.
  bool DoChapterLoad();
  bool IsLoading() const { return loading_; }

  // Whether the build has the tables of chapter n: a loader for it and its script in the content.
  static bool ChapterExists(int chapter);
  // ChapterExists, and its script reads whole (not cut short, not damaged): what a restart that
  // rewrites the progress checks first, so a chapter that cannot load leaves the progress alone.
  static bool ChapterReadable(int chapter);
  // ChapterReadable for the chat id's chapter, and the script holds a record of that number.
  static bool ChapterHasRecord(int chatId);
  // The chapter with tables nearest to chapter: itself, then the ones below, then above; 0 none.
  static int NearestAvailableChapter(int chapter);
  // A playable chat id for id, once its chapter's tables are loaded: id itself when it names a
  // record, else the nearest earlier record of the chapter, else the chapter's first record (the
  // lowest one); 0 when the chapter has no record at all.
  static int PlayableIdInLoadedChapter(int id);

  // How many chapter loads completed (tests and the autoplay's report).
  int CompletedLoads() const { return completedLoads_; }

 private:
  void DoOnCallBackChapterLoad();

  Hooks hooks_;
  bool loading_ = false;
  int completedLoads_ = 0;
};
