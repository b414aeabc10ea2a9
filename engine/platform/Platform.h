#pragma once
// The window and its OpenGL context, or their stand-ins when there is no display.
//   Window:    an SDL2 window on the desktop (resizable, fullscreen toggle, vsync, high-DPI).
//   Offscreen: SDL2's offscreen video driver, an EGL context on Mesa with no display; frames are
//              rendered and read back exactly as in a window (tests, screenshots, CI).
//   Null:      no GL at all; the frame loop runs and nothing is drawn (Engine::framesDrawn is false).
// As an engine system it pumps the SDL events first thing in every frame.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace qf {

enum class PlatformBackend { Window, Offscreen, Null };

struct WindowOptions {
  std::string title = "Qingfeng";
  int width = 1280;  // logical size (points); the drawable may be larger on high-DPI screens
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool highDpi = true;
  PlatformBackend backend = PlatformBackend::Window;
};

class Platform : public EngineSystem {
 public:
  explicit Platform(Engine& engine);
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Opens the backend. On failure the platform stays closed (as Null) and error() says why.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const { return open_; }
  bool hasGl() const { return glContext_ != nullptr; }
  PlatformBackend backend() const { return options_.backend; }
  const std::string& error() const { return error_; }
  // The GL version and renderer strings of the open context, or "".
  std::string GlDescription() const;

  // Logical size in points and drawable size in pixels (they differ on high-DPI screens).
  int width() const { return width_; }
  int height() const { return height_; }
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  float pixelScale() const { return width_ > 0 ? static_cast<float>(drawableWidth_) / width_ : 1.0f; }

  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool vsync() const { return vsync_; }
  void SetVsync(bool on);
  // Offscreen and null backends change their size here; a window is resized as if by the user.
  void Resize(int width, int height);

  // Shows the frame (window backend); nothing for the others.
  void Present();
  // Reads events; returns false once the window was asked to close.
  bool PumpEvents();
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // Every SDL event goes to these handlers, in the order they were added (input, UI).
  void AddEventHandler(std::function<void(const SDL_Event&)> handler) { handlers_.push_back(std::move(handler)); }
  // Called just before the GL context goes, so owners of GL objects can free them; returns an id
  // for RemoveCloseHandler.
  int AddCloseHandler(std::function<void()> handler);
  void RemoveCloseHandler(int id);

  // EngineSystem: events are read before anything else of the frame.
  void OnInput() override;
  int Order() const override { return -1000; }

 private:
  bool Fail(std::string message);
  void UpdateSizes();
  void HandleEvent(const SDL_Event& e);

  Engine& engine_;
  WindowOptions options_;
  bool open_ = false;
  bool sdlVideo_ = false;
  SDL_Window* window_ = nullptr;
  void* glContext_ = nullptr;
  int width_ = 0, height_ = 0, drawableWidth_ = 0, drawableHeight_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool quit_ = false;
  std::string error_;
  std::vector<std::function<void(const SDL_Event&)>> handlers_;
  std::vector<std::pair<int, std::function<void()>>> closeHandlers_;
  int nextCloseHandler_ = 1;
};

}  // namespace qf
