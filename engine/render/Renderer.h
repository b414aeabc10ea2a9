#pragma once
// The forward renderer, an engine system. After LateUpdate it advances the camera rigs, particle
// emitters and sword trails; in the render phase it draws every camera's view of the scene (a
// shadow pass for the directional light, opaque queues, then blended queues back to front), then
// the UI draw list on top, and shows the frame. Surfaces that share a mesh and draw the same way
// apart from their colour are drawn as one instanced draw, in the shadow pass too. With no GL (the
// null backend) a frame costs nothing; CountDraws says what it would draw.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/draw2d/UiDrawList.h"
#include "engine/render/Screenshot.h"

namespace qf {

class Platform;
class Camera;
class DirectionalLight;
struct DrawItem;
struct DrawBatch;

struct RenderSettings {
  Vec3 ambient{0.42f, 0.40f, 0.37f};
  bool fog = true;
  Vec3 fogColor{0.937f, 0.902f, 0.824f};  // rice paper
  float fogStart = 25.0f;
  float fogEnd = 90.0f;
  int shadowMapSize = 2048;
  // Pictures kept on the GPU beyond this many megabytes give way, least recently drawn first,
  // unless this frame drew them (0: no limit).
  int textureBudgetMegabytes = 8;
};

struct FrameStats {
  int drawCalls = 0;  // every draw issued this frame: shadow pass, scene and UI
  int triangles = 0;  // triangles of those draws
  int shadowDrawCalls = 0;
  int uiQuads = 0;
  int uiDrawCalls = 0;     // the UI's share of drawCalls
  int culled = 0;          // scene items outside the camera's view, not drawn
  int textureUploads = 0;  // pictures sent to the GPU this frame (new or changed)
  int meshUploads = 0;     // meshes sent to the GPU this frame (new or changed, particles and trails)
  float frameMs = 0.0f;    // time between the starts of the last two frames
  float renderMs = 0.0f;   // time spent drawing the last frame (submission, and reading back if asked)
  std::int64_t frames = 0;
};

class Renderer : public EngineSystem {
 public:
  explicit Renderer(Engine& engine);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  RenderSettings& settings() { return settings_; }
  const FrameStats& stats() const { return stats_; }

  // The UI drawn over the scene this frame (null for none); the list must outlive the render phase.
  void SetUiDrawList(const UiDrawList* list) { ui_ = list; }

  // Pixels of the last frame, first row at the top; empty without GL.
  std::optional<FramePixels> ReadPixels();
  // Writes the last frame as PNG; false (and a logged error) on failure.
  bool SaveScreenshot(const std::filesystem::path& file);

  // Draws a frame now, outside the frame loop (tests, tools).
  void RenderNow();
  // Plans the frame as it would be drawn now, without drawing it, and fills stats() with its draws,
  // triangles and culled items (with or without GL; tests and tools of headless runs).
  const FrameStats& CountDraws();

  void OnLateUpdate(float deltaTime) override;
  void OnRender() override;
  // After everything that changes the scene.
  int Order() const override { return 1000; }

 private:
  struct Gl;
  struct Dynamic;
  struct CameraFrame;
  void Gather(Camera& camera, std::vector<DrawItem>& out);
  void PlanCamera(Camera& camera, const DirectionalLight* light, CameraFrame& frame);
  void BeginFrameStats();
  void CountPlan(const CameraFrame& frame);
  void CountUi();
  void DrawCamera(Camera& camera, const DirectionalLight* light, const CameraFrame& frame);
  void DrawInstances(const DrawBatch& batch);
  void DrawUi();
  bool EnsureGl();

  Engine& engine_;
  Platform& platform_;
  RenderSettings settings_;
  FrameStats stats_;
  const UiDrawList* ui_ = nullptr;
  std::unique_ptr<Gl> gl_;
  std::unique_ptr<Dynamic> dynamic_;
  int closeHandler_ = 0;
  bool glFailed_ = false;
  std::chrono::steady_clock::time_point lastFrameStart_{};
};

}  // namespace qf
