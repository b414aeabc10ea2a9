/*
 * Opens and closes SDL video, the window and its OpenGL context, and feeds SDL events to the
 * engine. Open acquires these in that order and Close releases them in reverse; a failure on the
 * way goes through Fail, which closes whatever was already acquired. The options kept from Open
 * decide later how sizes, fullscreen, vsync and presenting behave. Once the backend is open, each
 * OnInput drains the event queue through HandleEvent, which updates the platform's own state
 * before passing the event on.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

namespace qf {

namespace {

// Core 3.3 first (desktop); GLES 3.0 where only that exists. Shaders are written for both.
SDL_GLContext CreateContext(SDL_Window* window) {
  struct Version {
    int profile, major, minor;
  };
  const Version versions[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
  // SDL keeps attributes between attempts, so every attempt sets all three. When both fail, the
  // last SDL error is left for Open to report.
  for (const Version& v : versions) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
  }
  return nullptr;
}

}  // namespace

Platform::Platform(Engine& engine) : engine_(engine) {}

Platform::~Platform() {
  Close();
}

// Callers build the message, SDL_GetError included, before Close runs, so the clean-up calls
// cannot replace the error text. The false result lets Open return it directly.
bool Platform::Fail(std::string message) {
  error_ = std::move(message);
  Close();
  return false;
}

bool Platform::Open(const WindowOptions& options) {
  // Opening again starts from nothing: the previous context, window and video subsystem go first,
  // while their close handlers can still free GL objects. Frames also count as not drawn from here
  // until a context exists, which is how the null backend leaves them.
  Close();
  options_ = options;
  error_.clear();
  quit_ = false;
  if (options.backend == PlatformBackend::Null) {
    width_ = drawableWidth_ = options.width;
    height_ = drawableHeight_ = options.height;
    open_ = true;
    return true;
  }

  if (options.backend == PlatformBackend::Offscreen) {
    // Overrides whatever the environment asks for: offscreen means no display, always.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to the environment's choice
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return Fail(std::string("no display and no offscreen OpenGL are available (") + SDL_GetError() +
                "); run with --headless");
  }
  // Set only after success, because SDL counts subsystem initialisations and Close must quit
  // exactly the one made here.
  sdlVideo_ = true;

  // The renderer draws into a framebuffer of its own and copies only the colour to the window, so
  // the window's surface needs no depth or stencil; offscreen, nothing is ever shown on it, so it
  // is a single pixel and frames are as large as asked.
  const bool offscreen = options.backend == PlatformBackend::Offscreen;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, offscreen ? 0 : 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             offscreen ? 1 : options.width, offscreen ? 1 : options.height, flags);
  if (!window_) return Fail(std::string("cannot create a window: ") + SDL_GetError());
  glContext_ = CreateContext(window_);
  if (!glContext_) {
    return Fail(std::string("no OpenGL 3.3 or GLES 3.0 context (") + SDL_GetError() + "); run with --headless");
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
  fullscreen_ = options.fullscreen && options.backend == PlatformBackend::Window;
  open_ = true;
  engine_.SetFramesDrawn(true);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SetVsync(options.vsync && options.backend == PlatformBackend::Window);
  UpdateSizes();
  // The environment can select the offscreen driver for a window backend too; the backend then
  // stays Window and only the log tells.
  if (options.backend == PlatformBackend::Window && std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
    log::Info("no display: the window is drawn offscreen");
  }
  return true;
}

// Ids count up and are not reused, so an old id cannot remove a later handler.
int Platform::AddCloseHandler(std::function<void()> handler) {
  closeHandlers_.emplace_back(nextCloseHandler_, std::move(handler));
  return nextCloseHandler_++;
}

void Platform::RemoveCloseHandler(int id) {
  std::erase_if(closeHandlers_, [id](const auto& h) { return h.first == id; });
}

// Can be called in any state, including twice or half-way through Open, since each resource is
// tested and then cleared. Event and close handlers stay registered for a later Open.
void Platform::Close() {
  engine_.SetFramesDrawn(false);
  if (glContext_) {
    // Runs before the context is deleted, so handlers can still make GL calls. They must not add
    // or remove close handlers here, as that would change the vector being looped over.
    for (auto& [id, handler] : closeHandlers_) handler();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    glContext_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (sdlVideo_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo_ = false;
  }
  open_ = false;
}

std::string Platform::GlDescription() const {
  if (!hasGl()) return {};
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, and building a string from null is undefined.
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

void Platform::UpdateSizes() {
  // The real offscreen window is one pixel, so the requested size is reported instead of SDL's.
  if (options_.backend == PlatformBackend::Offscreen) {
    width_ = drawableWidth_ = options_.width;
    height_ = drawableHeight_ = options_.height;
    return;
  }
  if (!window_) return;
  SDL_GetWindowSize(window_, &width_, &height_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

void Platform::SetFullscreen(bool on) {
  if (options_.backend != PlatformBackend::Window || !window_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warningf("fullscreen switch failed: {}", SDL_GetError());
    // fullscreen_ keeps its old value, so the next toggle tries the same switch again.
    return;
  }
  fullscreen_ = on;
  UpdateSizes();
}

void Platform::SetVsync(bool on) {
  // Cleared first, so vsync() reports what was achieved: false without a context or when both
  // intervals are refused.
  vsync_ = false;
  if (!hasGl()) return;
  // Adaptive sync first, plain vsync where it is refused.
  if (on && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)) {
    vsync_ = true;
  } else {
    SDL_GL_SetSwapInterval(0);
  }
}

void Platform::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (window_ && options_.backend == PlatformBackend::Window) {
    SDL_SetWindowSize(window_, width, height);
    // Reads the size back, because the window system may grant a different one.
    UpdateSizes();
  } else {
    // Offscreen and null: the renderer draws into a framebuffer of this size.
    options_.width = width;
    options_.height = height;
    width_ = drawableWidth_ = width;
    height_ = drawableHeight_ = height;
  }
}

void Platform::Present() {
  if (window_ && glContext_ && options_.backend == PlatformBackend::Window) SDL_GL_SwapWindow(window_);
}

// Handlers run after the switch, so they already see new sizes and the quit flag. Nothing is
// consumed: the key press that toggles fullscreen reaches them as well.
void Platform::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSizes();
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      break;
    case SDL_KEYDOWN: {
      const bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
      // Holding the key sends repeats, which would flip fullscreen back and forth.
      if ((e.key.keysym.sym == SDLK_F11 || altEnter) && !e.key.repeat) ToggleFullscreen();
      break;
    }
    default:
      break;
  }
  for (auto& handler : handlers_) handler(e);
}

bool Platform::PumpEvents() {
  // Without SDL video there are no events to poll, but a quit set through RequestQuit still
  // counts.
  if (!sdlVideo_) return !quit_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  return !quit_;
}

// The result can be dropped because quit_ keeps the request until the next Open.
void Platform::OnInput() {
  PumpEvents();
}

}  // namespace qf
