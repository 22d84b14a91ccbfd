/*
 * Opens the game's window through SDL, turns SDL's events into the engine's own and keeps the
 * window's place between runs. Create starts the video system, restores a usable saved place, then
 * makes the renderer and gathers the device's facts. PollEvents and WaitEvents both pass SDL's
 * events through Translate, and what a wait brings is held in waited_ until the next poll.
 * Translate scales pointers by the screen size that RefreshScreenFacts takes from the renderer.
 * The destructor saves the place while the window still exists.
 */
#include "engine/platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/utsname.h>

#include <cstdlib>

#include <fstream>
#include <optional>

#include "engine/core/Limits.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/FileSystem.h"

namespace engine::sdl {

namespace {

// Keys without an entry give None, and Translate then drops the press. Escape and F11 are absent
// because Translate handles them itself.
Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_1: return Key::Digit1;
    case SDLK_2: return Key::Digit2;
    case SDLK_3: return Key::Digit3;
    case SDLK_4: return Key::Digit4;
    default: return Key::None;
  }
}

}  // namespace

DeviceFacts QueryDeviceFacts() {
  DeviceFacts facts;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, so this covers an empty list too.
    // Language en with country US gives the culture en-US; without a country the culture is the
    // language alone.
    if (locales[0].language) {
      facts.language = locales[0].language;
      facts.culture = facts.language;
      if (locales[0].country) facts.culture += std::string("-") + locales[0].country;
    }
    // The list and its strings are one allocation, freed by one call after the strings have been
    // copied.
    SDL_free(locales);
  }
  std::ifstream product("/sys/class/dmi/id/product_name");
  std::string model;
  // When the file is missing, unreadable or empty, the model keeps its default.
  if (product && std::getline(product, model) && !model.empty()) facts.model = model;
  facts.osName = SDL_GetPlatform();
  utsname name{};
  // On Linux this release is the kernel's, not the distribution's.
  if (uname(&name) == 0) facts.osVersion = name.release;
  return facts;
}

std::string DefaultDataFolder() {
  char* path = SDL_GetPrefPath("Velm", "Velm");
  // An empty folder name means that no placement is kept: SavedPlacement and SavePlacement both
  // return at once for it.
  if (!path) return {};
  std::string folder = path;
  SDL_free(path);
  return folder;
}

namespace {

std::vector<PixelRect> DisplayBounds() {
  std::vector<PixelRect> displays;
  // Needs the video system running. A failed count is negative, so the loop does not run and the
  // list stays empty.
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r{};
    // The usable bounds leave out taskbars and docks. The full bounds stand in when SDL cannot
    // give them.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
      displays.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return displays;
}

// The placement of the last run, when there is one the displays can show.
std::optional<WindowPlacement> SavedPlacement(const std::string& dataFolder) {
  if (dataFolder.empty()) return std::nullopt;
  PosixFileSystem files;
  const std::string path = JoinPath(dataFolder, kWindowPlacementFile);
  // Having no file is normal on a first run, so nothing is logged.
  if (!files.Exists(path)) return std::nullopt;
  auto text = files.ReadFile(path);
  if (!text) return std::nullopt;
  auto placement = ParseWindowPlacement(text.Value(), path);
  if (!placement) {
    Log::Warning(placement.ErrorMessage(), "; the window opens at its default place");
    return std::nullopt;
  }
  // The minimum is the same third of the default size that Create gives SDL, so the two have to
  // change together.
  if (!PlacementUsable(placement.Value(), DisplayBounds(), limits::kDefaultWindowWidth / 3,
                       limits::kDefaultWindowHeight / 3)) {
    return std::nullopt;
  }
  return placement.Value();
}

}  // namespace

void SdlPlatform::PrepareEnvironment() {
  static bool prepared = false;  // once: later calls may come while other threads read it
  if (prepared) return;
  prepared = true;
  // The game reads keys, never text: Xlib's input method would otherwise parse the locale's
  // whole compose table (thousands of sequences, about 10 ms of the window's start) for text
  // input that never comes. A compose file the player names is kept.
  setenv("XCOMPOSEFILE", "/dev/null", /*overwrite=*/0);
}

Result<std::unique_ptr<SdlPlatform>> SdlPlatform::Create(const std::string& title, int width, int height,
                                                         const std::string& dataFolder, bool useSavedPlacement) {
  // Has to come before SDL starts video, because the input method reads the variable when it is
  // opened.
  PrepareEnvironment();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Error{std::string("cannot start the video system: ") + SDL_GetError()};
  }
  // From here on an early return destroys platform, and its destructor stops the video system
  // again. Before this point the start has failed and there is nothing to stop.
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  platform->dataFolder_ = dataFolder;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  std::optional<WindowPlacement> saved = useSavedPlacement ? SavedPlacement(dataFolder) : std::nullopt;
  if (saved) {
    x = saved->windowed.x;
    y = saved->windowed.y;
    width = saved->windowed.width;
    height = saved->windowed.height;
  }
  platform->window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!platform->window_) return Error{std::string("cannot open a window: ") + SDL_GetError()};
  SDL_SetWindowMinimumSize(platform->window_, limits::kDefaultWindowWidth / 3, limits::kDefaultWindowHeight / 3);
  // Noted at once, so that a windowed place is known even when full screen follows.
  platform->RememberWindowedPlace();
  if (saved && saved->fullscreen) platform->ToggleFullscreen();
  platform->renderer_ = SdlRenderDevice::ForWindow(platform->window_);
  if (!platform->renderer_) return Error{std::string("cannot draw in the window: ") + SDL_GetError()};
  // Wake gets an event type of its own: it ends a wait, and Translate's default case then drops
  // it.
  platform->wakeEvent_ = SDL_RegisterEvents(1);
  // This replaces the whole of device_, so the id and the screen facts can only be filled in
  // afterwards.
  platform->device_ = QueryDeviceFacts();
  if (auto id = LoadOrCreateDeviceId(dataFolder)) {
    platform->device_.uniqueId = id.Value();
  } else {
    Log::Warning(id.ErrorMessage());
  }
  platform->RefreshScreenFacts();
  return platform;
}

SdlPlatform::~SdlPlatform() {
  // The order matters: saving asks the window for its place, the renderer draws into the window,
  // and the window needs the video system. window_ is null when Create could not open one.
  if (window_) SavePlacement();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::RefreshScreenFacts() {
  // Needs renderer_ to be set. The sizes are in drawable pixels, which on a high-DPI display can
  // outnumber the window's own units.
  const int w = renderer_->OutputWidth(), h = renderer_->OutputHeight();
  device_.screenWidth = w;
  device_.screenHeight = h;
  device_.safeArea = {0, 0, w, h};
}

void SdlPlatform::RememberWindowedPlace() {
  if (placement_.fullscreen || leavingFullscreen_ || !window_) return;
  // A minimised, maximised or full-screen window does not report the size the player gave it, so
  // the last noted place is kept instead.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
  PixelRect& r = placement_.windowed;
  SDL_GetWindowPosition(window_, &r.x, &r.y);
  SDL_GetWindowSize(window_, &r.width, &r.height);
}

void SdlPlatform::ToggleFullscreen() {
  // Entering full screen notes the window's place; leaving it, SDL puts the window back there.
  // The size events on the way are not the window's own size, so the place is read only here
  // and when the game quits.
  RememberWindowedPlace();
  const bool on = !placement_.fullscreen;
  // The desktop kind of full screen keeps the display's resolution. On failure the flag below
  // stays unchanged, so it still matches what the window shows.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning("cannot ", on ? "enter" : "leave", " full screen: ", SDL_GetError());
    return;
  }
  placement_.fullscreen = on;
  if (!on) {
    // Back at the noted place (without a window manager SDL would leave the window at the
    // screen's size). Until the window says it has its size again, SDL's idea of it is stale.
    const PixelRect& r = placement_.windowed;
    SDL_SetWindowSize(window_, r.width, r.height);
    SDL_SetWindowPosition(window_, r.x, r.y);
    leavingFullscreen_ = true;
  }
}

void SdlPlatform::SavePlacement() {
  if (dataFolder_.empty()) return;
  // In full screen this changes nothing, and the place noted on entering is saved together with
  // the flag, so the next run can restore both.
  RememberWindowedPlace();
  PosixFileSystem files;
  if (auto status = ReplaceFileAtomically(files, dataFolder_, kWindowPlacementFile, SerializeWindowPlacement(placement_));
      !status.Ok()) {
    Log::Warning("cannot keep the window's place: ", status.ErrorMessage());
  }
}

void SdlPlatform::Translate(const void* raw, std::vector<PlatformEvent>& events) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // Pointer positions come in window coordinates; scale them to drawable pixels (high-DPI).
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // A window 800 units wide with 1600 pixels gives sx = 2, so a click at 100 is reported at 200. A
  // size of 0 gives a scale of 1 in place of a division by zero.
  const float sx = ww > 0 ? static_cast<float>(device_.screenWidth) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(device_.screenHeight) / static_cast<float>(wh) : 1.0f;
  PlatformEvent out;
  switch (e.type) {
    case SDL_QUIT:
      out.type = PlatformEventType::Quit;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = PlatformEventType::FocusLost; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = PlatformEventType::FocusGained; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The event's size is in window units, as the noted place is. Only the awaited size ends
          // the wait; other sizes reported on the way do not.
          if (leavingFullscreen_ && e.window.data1 == placement_.windowed.width &&
              e.window.data2 == placement_.windowed.height) {
            leavingFullscreen_ = false;
          }
          // Refreshed before the event is filled in, so that the game hears the new size in pixels
          // and later pointer events use the new scale.
          RefreshScreenFacts();
          out.type = PlatformEventType::WindowResized;
          out.width = device_.screenWidth;
          out.height = device_.screenHeight;
          break;
        case SDL_WINDOWEVENT_EXPOSED: out.type = PlatformEventType::Redraw; break;
        default: return;
      }
      break;
    case SDL_KEYUP:
      // The back key acts on its release, as a phone's does.
      if (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK) return;
      out.type = PlatformEventType::Back;
      break;
    case SDL_KEYDOWN: {
      // Holding a key counts once. Held down, F11 would otherwise flip the window back and forth.
      if (e.key.repeat) return;
      if (e.key.keysym.sym == SDLK_F11) {
        ToggleFullscreen();  // the window's own business: the game hears the resize that follows
        return;
      }
      const Key key = KeyOf(e.key.keysym.sym);
      if (key == Key::None) return;
      out.type = PlatformEventType::Key;
      out.key = key;
      out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      break;
    }
    case SDL_MOUSEWHEEL: {
      // SDL can also make mouse events out of touches. They are dropped here and below, since the
      // finger events already report the touch.
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float notches = e.wheel.preciseY;
      // With reversed (natural) scrolling SDL gives the opposite sign, so it is turned back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return;
      int mx = 0, my = 0;
      // The wheel takes the mouse's current position, which is in window units and is scaled like
      // a click's.
      SDL_GetMouseState(&mx, &my);
      out.type = PlatformEventType::Wheel;
      out.wheel = notches;
      out.x = static_cast<float>(mx) * sx;
      out.y = static_cast<float>(my) * sy;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
      out.x = static_cast<float>(e.button.x) * sx;
      out.y = static_cast<float>(e.button.y) * sy;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.type = PlatformEventType::PointerMove;
      out.x = static_cast<float>(e.motion.x) * sx;
      out.y = static_cast<float>(e.motion.y) * sy;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      out.type = e.type == SDL_FINGERDOWN ? PlatformEventType::PointerDown
                 : e.type == SDL_FINGERUP ? PlatformEventType::PointerUp
                                          : PlatformEventType::PointerMove;
      // Finger positions run from 0 to 1 across the window, so they are multiplied by the full
      // size and not by sx: 0.5 on a screen 1600 wide is 800.
      out.x = e.tfinger.x * static_cast<float>(device_.screenWidth);
      out.y = e.tfinger.y * static_cast<float>(device_.screenHeight);
      out.pointerId = static_cast<int>(e.tfinger.fingerId);
      break;
    default:
      return;  // the wake event and everything else needs no answer
  }
  events.push_back(out);
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& events) {
  // What a wait brought was taken off SDL's queue before the events still in it, so it goes first
  // to keep the order.
  events.insert(events.end(), waited_.begin(), waited_.end());
  waited_.clear();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Translate(&e, events);
}

void SdlPlatform::WaitEvents(int64_t timeoutNanos) {
  SDL_Event e;
  int got;
  // A negative timeout waits until something comes, be it only the event from Wake.
  if (timeoutNanos < 0) {
    got = SDL_WaitEvent(&e);
  } else {
    // Rounded up, so a wait shorter than a millisecond still sleeps and does not become a busy
    // loop: 1 ns gives 1 ms, and 16,666,667 ns gives 17 ms. Only 0 polls without waiting.
    const int ms = static_cast<int>((timeoutNanos + 999'999) / 1'000'000);
    got = ms == 0 ? SDL_PollEvent(&e) : SDL_WaitEventTimeout(&e, ms);
  }
  // The event has left SDL's queue by now, so its translation is stored for PollEvents.
  if (got) Translate(&e, waited_);
}

void SdlPlatform::Wake() {
  SDL_Event e{};
  e.type = wakeEvent_;
  SDL_PushEvent(&e);  // thread-safe
}

void SdlPlatform::SetScreenSleepAllowed(bool allowed) {
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

// Only leaves a hint with SDL; the window's size and the screen facts are not touched here.
void SdlPlatform::SetPortrait() { SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown"); }

bool SdlPlatform::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("cannot open ", url, ": ", SDL_GetError());
    return false;
  }
  return true;
}

Status SdlPlatform::SetWindowIcon(const std::string& pngPath) {
  SDL_Surface* icon = IMG_Load(pngPath.c_str());
  // On failure the window keeps the icon it had.
  if (!icon) return Error{"cannot read the window icon " + pngPath + ": " + IMG_GetError()};
  SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
  SDL_FreeSurface(icon);
  return {};
}

}  // namespace engine::sdl
