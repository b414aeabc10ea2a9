/*
 * Draws the scene through its cameras into an off-screen target, lays the UI over it and, with a
 * window, copies the result there. OnLateUpdate moves rigs, particles and trails first; OnRender
 * then plans and draws one camera after another. PlanCamera gathers, sorts and batches the draw
 * items, and DrawCamera issues the batches as a shadow pass and a scene pass. Planning needs no
 * GL, so CountDraws can report a frame's draws without a context. Cameras share the Dynamic
 * meshes, so a plan must be drawn before the next camera is planned.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPlan.h"
#include "engine/render/GlResources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCameraRig.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Shaders.h"
#include "engine/render/SwordTrail.h"
#include "engine/render/TextMesh.h"
#include "engine/text/TextService.h"

namespace qf {

// Everything that lives in the GL context, held in one object so that a single reset frees it all.
struct Renderer::Gl {
  gl::Program lit, shadow, ui;
  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::InstanceBuffer instances;
  gl::FrameTarget target;
  gl::ShadowMap shadowMap;
  Mesh uiMesh;
  // Light of this frame (set by the shadow pass).
  bool shadowsDrawn = false;
  // Keeps its old value when a camera has no shadow pass; shadowsDrawn is false then and switches
  // uShadows off.
  Mat4 lightViewProjection{1.0f};
};

// Geometry rebuilt every frame (particles, trails, floating text), one mesh per component so that
// its GL buffers are reused, and the meshes that join neighbouring pieces of it into one draw.
struct Renderer::Dynamic {
  // Maps a component's instance id to its mesh and the frame that last used it. The meshes are
  // held by pointer, so the addresses stored in draw items stay valid when the map grows.
  std::unordered_map<std::uint64_t, std::pair<std::unique_ptr<Mesh>, std::int64_t>> meshes;
  std::vector<std::unique_ptr<Mesh>> merged;
  Mesh& For(std::uint64_t owner, std::int64_t frame) {
    auto& entry = meshes[owner];
    if (!entry.first) entry.first = std::make_unique<Mesh>();
    entry.second = frame;
    return *entry.first;
  }
  // Grows the list up to the index asked for and does not shrink it, so each camera's runs start
  // again at the first mesh and reuse its buffers.
  Mesh& Merged(size_t index) {
    while (merged.size() <= index) merged.push_back(std::make_unique<Mesh>());
    return *merged[index];
  }
  // Drops meshes whose component has not asked for them lately: one last used in frame 10 survives
  // frame 12 and goes in frame 13.
  void Prune(std::int64_t frame) {
    std::erase_if(meshes, [frame](const auto& kv) { return kv.second.second + 2 < frame; });
  }
};

// What one camera's view draws this frame.
struct Renderer::CameraFrame {
  std::vector<DrawItem> items;
  DrawPlan plan;
  bool shadows = false;  // a shadow pass with at least one caster
  Mat4 lightViewProjection{1.0f};
};

namespace {

GLenum Factor(BlendFactor f) {
  switch (f) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
  }
  return GL_ONE;
}

// The first enabled light met in the scene lights the whole frame; further ones are ignored.
DirectionalLight* FindLight(const Scene& scene) {
  DirectionalLight* found = nullptr;
  scene.ForEachOfType<DirectionalLight>([&found](DirectionalLight& l) {
    if (!found && l.enabled()) found = &l;
  });
  return found;
}

std::vector<Camera*> Cameras(const Scene& scene) {
  std::vector<Camera*> out;
  scene.ForEachOfType<Camera>([&out](Camera& c) {
    if (c.enabled()) out.push_back(&c);
  });
  // Lower depth draws first, so higher cameras paint over it. The stable sort keeps the scene's
  // order for equal depths.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// The orthographic view along the light that covers the camera's near surroundings.
Mat4 LightViewProjection(const DirectionalLight& light, const Camera& camera) {
  // With a shadowDistance of 40 the focus lies 20 units ahead of the camera, the view point 80
  // units back along the light, and the box is 80 wide and 160 deep, which puts the focus halfway
  // through its depth.
  const Vec3 dir = glm::normalize(light.direction());
  const float radius = light.shadowDistance;
  const Vec3 focus = camera.transform().position() + camera.transform().forward() * (radius * 0.5f);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light uses
  // forward instead.
  const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
  const Mat4 view = glm::lookAt(focus - dir * (radius * 2.0f), focus, up);
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
  return projection * view;
}

// A batch draws its mesh once per instance: 12 triangles with 10 instances count as 120.
int Triangles(const DrawBatch& b) {
  return static_cast<int>(b.mesh->triangleCount() * b.instanceCount);
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), platform_(engine.Service<Platform>()), dynamic_(std::make_unique<Dynamic>()) {
  // GL objects must go while their context still exists.
  closeHandler_ = platform_.AddCloseHandler([this] { gl_.reset(); });
}

// The close handler captures this renderer, so it has to be removed before the renderer is gone.
Renderer::~Renderer() {
  gl_.reset();
  platform_.RemoveCloseHandler(closeHandler_);
}

// True when the GL objects are ready, building them on the first call that finds a context. A
// failed build is remembered, so the error is logged once and not retried every frame.
bool Renderer::EnsureGl() {
  if (!platform_.hasGl()) return false;
  if (gl_) return true;
  if (glFailed_) return false;
  try {
    auto g = std::make_unique<Gl>();
    g->lit.Build(shaders::kLitVertex, shaders::kLitFragment);
    g->shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment);
    g->ui.Build(shaders::kUiVertex, shaders::kUiFragment);
    // Stored only after all three programs were built, so a non-null gl_ is always complete; an
    // exception on the way discards the partial set.
    gl_ = std::move(g);
  } catch (const std::exception& e) {
    log::Errorf("the renderer cannot start: {}", e.what());
    glFailed_ = true;
    return false;
  }
  return true;
}

void Renderer::OnLateUpdate(float deltaTime) {
  Scene& scene = engine_.scene();
  // A platform that reports no drawable size gets 1280 by 720, so cameras still have a usable
  // aspect ratio.
  const int w = platform_.drawableWidth() > 0 ? platform_.drawableWidth() : 1280;
  const int h = platform_.drawableHeight() > 0 ? platform_.drawableHeight() : 720;
  scene.ForEachOfType<Camera>([w, h](Camera& c) { c.SetScreenSize(w, h); });
  scene.ForEachOfType<OrbitCameraRig>([deltaTime](OrbitCameraRig& rig) {
    if (rig.enabled()) rig.Advance(deltaTime);
  });
  scene.ForEachOfType<ParticleEmitter>([deltaTime](ParticleEmitter& e) {
    if (e.enabled()) e.Simulate(deltaTime);
  });
  const float now = static_cast<float>(engine_.time().time);
  scene.ForEachOfType<SwordTrail>([now](SwordTrail& t) {
    if (t.enabled()) t.Sample(now);
  });
}

// Appends one draw item for each enabled component that has something to show. Particles and text
// are built from this camera's axes, so their geometry is made anew for every camera.
void Renderer::Gather(Camera& camera, std::vector<DrawItem>& out) {
  Scene& scene = engine_.scene();
  const Vec3 eye = camera.transform().position();
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  Dynamic& dynamic = *dynamic_;
  const std::int64_t frame = engine_.time().frameCount;
  const Frustum view(camera.viewProjectionMatrix());
  auto add = [&](const Mesh* mesh, const Mat4& model, const Material* material, bool cast, bool receive,
                 const Texture* texture = nullptr) {
    // The result tells addWorld whether an item was appended; without that check it would change
    // the previous item through out.back().
    if (!mesh || !material || mesh->indices.empty()) return false;
    DrawItem item;
    item.mesh = mesh;
    item.model = model;
    item.material = material;
    item.texture = texture;
    item.castShadows = cast;
    item.receiveShadows = receive;
    // The fourth column of the model matrix is its translation, so this is the distance from the
    // eye to the object's origin.
    item.distance = glm::distance(eye, Vec3(model[3]));
    item.sphere = WorldSphere(*mesh, model);
    // Items out of view are marked and not dropped, because an object the camera cannot see may
    // still throw a shadow into the picture.
    item.visible = view.Sees(Vec3(item.sphere), item.sphere.w);
    out.push_back(item);
    return true;
  };
  // Rebuilt geometry is already in world space; it sorts by its component's position.
  auto addWorld = [&](const Mesh& mesh, const Material* material, const Vec3& position,
                      const Texture* texture = nullptr) {
    if (!add(&mesh, Mat4(1.0f), material, false, false, texture)) return;
    out.back().worldSpace = true;
    // With an identity matrix the distance set by add runs to the world's origin, which says
    // nothing about the geometry, so it is replaced.
    out.back().distance = glm::distance(eye, position);
  };
  scene.ForEachOfType<MeshRenderer>([&](MeshRenderer& r) {
    if (r.enabled())
      add(r.mesh.get(), r.transform().localToWorldMatrix(), r.material.get(), r.castShadows, r.receiveShadows);
  });
  scene.ForEachOfType<ParticleEmitter>([&](ParticleEmitter& e) {
    if (!e.enabled() || e.particles().empty()) return;
    // Emitters, trails and texts share one map, so this relies on instance ids being distinct
    // across component types.
    Mesh& m = dynamic.For(e.InstanceId(), frame);
    e.BuildGeometry(right, up, m);
    addWorld(m, e.material.get(), e.transform().position());
  });
  const float now = static_cast<float>(engine_.time().time);
  scene.ForEachOfType<SwordTrail>([&](SwordTrail& t) {
    // A strip needs two sections to span any surface.
    if (!t.enabled() || t.sections().size() < 2) return;
    Mesh& m = dynamic.For(t.InstanceId(), frame);
    t.BuildGeometry(now, m);
    addWorld(m, t.material.get(), t.transform().position());
  });
  // The text service is looked up only when the scene holds a TextMesh, so other scenes do not
  // need it.
  if (scene.FindObjectOfType<TextMesh>()) {
    TextService& text = engine_.Service<TextService>();
    if (GlyphAtlas* atlas = text.Ready() ? text.atlas() : nullptr) {
      scene.ForEachOfType<TextMesh>([&](TextMesh& t) {
        if (!t.enabled()) return;
        Mesh& m = dynamic.For(t.InstanceId(), frame);
        if (t.BuildGeometry(*atlas, right, up, m))
          addWorld(m, t.material.get(), t.transform().position(), &atlas->texture());
      });
    }
  }
}

// Fills the frame with this camera's items and batches, replacing what the previous camera left
// there. The order matters: merging works on neighbours in the sorted list, and batching has to
// see the merged items.
void Renderer::PlanCamera(Camera& camera, const DirectionalLight* light, CameraFrame& frame) {
  frame.items.clear();
  frame.plan.Clear();
  Gather(camera, frame.items);
  SortForDrawing(frame.items);
  Dynamic& dynamic = *dynamic_;
  MergeWorldSpaceRuns(frame.items, [&dynamic](size_t run) -> Mesh& { return dynamic.Merged(run); });
  PlanScene(frame.items, frame.plan);
  frame.shadows = false;
  // A shadowMapSize of 0 turns shadows off for every light.
  if (light && light->shadows && settings_.shadowMapSize > 0) {
    frame.lightViewProjection = LightViewProjection(*light, camera);
    PlanShadows(frame.items, Frustum(frame.lightViewProjection), frame.plan);
    // With no caster in the light's box the pass is skipped altogether.
    frame.shadows = !frame.plan.shadows.empty();
  }
}

void Renderer::RenderNow() {
  OnRender();
}

// Starts the frame's counters. Fields are cleared one by one because frames and frameMs have to
// carry over.
void Renderer::BeginFrameStats() {
  const auto start = std::chrono::steady_clock::now();
  // The first frame has no earlier start to measure from, so frameMs keeps its value. Later it is
  // the time from start to start, including whatever ran between the frames.
  if (lastFrameStart_.time_since_epoch().count() != 0) {
    stats_.frameMs = std::chrono::duration<float, std::milli>(start - lastFrameStart_).count();
  }
  lastFrameStart_ = start;
  stats_.drawCalls = stats_.triangles = stats_.shadowDrawCalls = stats_.uiDrawCalls = stats_.uiQuads = stats_.culled =
      0;
  stats_.textureUploads = stats_.meshUploads = 0;
  stats_.renderMs = 0.0f;
  ++stats_.frames;
}

// Shadow batches count in both totals: 5 scene batches and 3 shadow batches give 8 draw calls, 3
// of them shadow draws.
void Renderer::CountPlan(const CameraFrame& frame) {
  stats_.culled += frame.plan.culled;
  for (const DrawBatch& b : frame.plan.scene) {
    ++stats_.drawCalls;
    stats_.triangles += Triangles(b);
  }
  if (!frame.shadows) return;
  for (const DrawBatch& b : frame.plan.shadows) {
    ++stats_.drawCalls;
    ++stats_.shadowDrawCalls;
    stats_.triangles += Triangles(b);
  }
}

void Renderer::CountUi() {
  if (!ui_) return;
  stats_.uiQuads = static_cast<int>(ui_->quads.size());
  for (const UiDrawRun& run : PlanUiDraws(ui_->quads).runs) {
    ++stats_.drawCalls;
    ++stats_.uiDrawCalls;
    // run.count is in quads, and each quad is two triangles.
    stats_.triangles += static_cast<int>(run.count * 2);
  }
}

// Plans every camera and the UI as OnRender would, but issues no GL call. Uploads, frames and
// frameMs are left alone, and renderMs becomes the time spent planning and counting.
const FrameStats& Renderer::CountDraws() {
  const auto start = std::chrono::steady_clock::now();
  stats_.drawCalls = stats_.triangles = stats_.shadowDrawCalls = stats_.uiDrawCalls = stats_.uiQuads = stats_.culled =
      0;
  Scene& scene = engine_.scene();
  const int w = platform_.drawableWidth() > 0 ? platform_.drawableWidth() : 1280;
  const int h = platform_.drawableHeight() > 0 ? platform_.drawableHeight() : 720;
  const DirectionalLight* light = FindLight(scene);
  CameraFrame frame;
  for (Camera* c : Cameras(scene)) {
    c->SetScreenSize(w, h);
    PlanCamera(*c, light, frame);
    CountPlan(frame);
  }
  CountUi();
  dynamic_->Prune(engine_.time().frameCount);
  stats_.renderMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
  return stats_;
}

void Renderer::OnRender() {
  BeginFrameStats();
  // Without GL (the null backend) a frame draws nothing and plans nothing; CountDraws says what
  // it would draw.
  if (!EnsureGl()) return;
  const auto start = lastFrameStart_;

  Scene& scene = engine_.scene();
  const int w = platform_.drawableWidth() > 0 ? platform_.drawableWidth() : 1280;
  const int h = platform_.drawableHeight() > 0 ? platform_.drawableHeight() : 720;
  const std::vector<Camera*> cameras = Cameras(scene);
  for (Camera* c : cameras) c->SetScreenSize(w, h);

  Gl& g = *gl_;
  // The value is widened before the shift, since 4096 megabytes shifted by 20 bits would overflow
  // an int. A negative budget counts as 0.
  g.textures.budgetBytes = static_cast<size_t>(std::max(settings_.textureBudgetMegabytes, 0)) << 20;
  g.target.Ensure(w, h);
  g.target.Bind();
  glViewport(0, 0, w, h);
  // glClear obeys the scissor box and the depth mask, so both are reset before the whole target is
  // cleared.
  glDisable(GL_SCISSOR_TEST);
  // This colour stays visible where no camera's rectangle reaches; without cameras the fog colour
  // fills the picture.
  const Vec4 clear = cameras.empty() ? Vec4(settings_.fogColor, 1.0f) : cameras.front()->backgroundColor;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const DirectionalLight* light = FindLight(scene);
  CameraFrame frame;
  // Each camera is planned and drawn before the next, because the next plan rebuilds the same
  // dynamic meshes and reuses this frame object.
  for (Camera* c : cameras) {
    PlanCamera(*c, light, frame);
    CountPlan(frame);
    DrawCamera(*c, light, frame);
  }
  DrawUi();

  // Other backends leave the picture in the target, where ReadPixels and SaveScreenshot find it.
  if (platform_.backend() == PlatformBackend::Window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.target.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    platform_.Present();
  }
  // The caches count uploads as they happen; the totals are copied and zeroed here, so the next
  // frame starts from none.
  stats_.textureUploads = g.textures.uploads;
  stats_.meshUploads = g.meshes.uploads;
  g.textures.uploads = g.meshes.uploads = 0;
  g.meshes.EndFrame();
  g.textures.EndFrame();
  dynamic_->Prune(engine_.time().frameCount);
  stats_.renderMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Needs the plan's instances to be uploaded already, which DrawCamera does first. The vertex array
// is bound before the instances are attached because GL records attribute setup in the array bound
// at that moment.
void Renderer::DrawInstances(const DrawBatch& batch) {
  Gl& g = *gl_;
  gl::MeshBuffers& b = g.meshes.Get(*batch.mesh);
  glBindVertexArray(b.vao);
  g.instances.Attach(batch.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.instanceCount));
}

void Renderer::DrawCamera(Camera& camera, const DirectionalLight* light, const CameraFrame& frame) {
  Gl& g = *gl_;
  const DrawPlan& plan = frame.plan;
  // One upload serves both passes; each batch picks its part through firstInstance.
  g.instances.Upload(plan.instances.data(), plan.instances.size() * sizeof(DrawInstance));

  // Shadow pass: depth seen from the light, only when something casts a shadow.
  g.shadowsDrawn = false;
  if (frame.shadows) {
    g.lightViewProjection = frame.lightViewProjection;
    g.shadowMap.Ensure(settings_.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowMap.fbo());
    glViewport(0, 0, g.shadowMap.size(), g.shadowMap.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // With depth writes off, the clear below would leave the old depths in the shadow map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both sides of a surface write depth, so an open shape such as a plane casts a shadow
    // whichever side faces the light.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves. It is switched off after the pass, or the scene's depths
    // would shift too.
    glPolygonOffset(1.5f, 2.0f);
    g.shadow.Use();
    glUniformMatrix4fv(g.shadow.Uniform("uLightViewProjection"), 1, GL_FALSE, &g.lightViewProjection[0][0]);
    for (const DrawBatch& batch : plan.shadows) DrawInstances(batch);
    glDisable(GL_POLYGON_OFFSET_FILL);
    g.shadowsDrawn = true;
  }

  g.target.Bind();
  const Vec4 r = camera.pixelRect();
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
  // The viewport does not limit glClear but the scissor box does, so the clear stays inside this
  // camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
  glDepthMask(GL_TRUE);
  if (camera.clearColor) {
    const Vec4 c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours drawn so far, so this camera's objects appear over the earlier picture,
    // and resets depth so that earlier cameras do not hide them.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // The view mirrors the engine's axes into OpenGL's, so front faces arrive clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  gl::Program& p = g.lit;
  p.Use();
  const Mat4 viewProjection = camera.viewProjectionMatrix();
  const Vec3 eye = camera.transform().position();
  glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(p.Uniform("uLightViewProjection"), 1, GL_FALSE, &g.lightViewProjection[0][0]);
  glUniform3fv(p.Uniform("uCameraPosition"), 1, &eye[0]);
  // Without a light the direction is a mere placeholder of valid length, as the colour is black
  // and the shadow strength 0.
  const Vec3 lightDir = light ? glm::normalize(light->direction()) : Vec3(0.0f, -1.0f, 0.0f);
  const Vec3 lightColor = light ? light->color * light->intensity : Vec3(0.0f);
  glUniform3fv(p.Uniform("uLightDirection"), 1, &lightDir[0]);
  glUniform3fv(p.Uniform("uLightColor"), 1, &lightColor[0]);
  glUniform3fv(p.Uniform("uAmbient"), 1, &settings_.ambient[0]);
  glUniform3fv(p.Uniform("uFogColor"), 1, &settings_.fogColor[0]);
  glUniform2f(p.Uniform("uFogRange"), settings_.fogStart, settings_.fogEnd);
  glUniform1f(p.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glUniform1f(p.Uniform("uShadowBias"), light ? light->shadowBias : 0.0f);
  // The size of one shadow map texel in texture coordinates: 1/2048 for a map 2048 wide, and 0
  // before any map exists.
  glUniform1f(p.Uniform("uShadowTexel"), g.shadowMap.size() > 0 ? 1.0f / static_cast<float>(g.shadowMap.size()) : 0.0f);
  glUniform1i(p.Uniform("uTexture"), 0);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  // A sampler2DShadow must see a depth texture even when no shadows were drawn.
  if (g.shadowMap.size() == 0) g.shadowMap.Ensure(16);
  // Bound again so that the draws land in the frame's target whatever Ensure left bound.
  g.target.Bind();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.shadowMap.texture());
  // Unit 0 has to be active again, since the loop below binds each batch's texture to the active
  // unit.
  glActiveTexture(GL_TEXTURE0);

  // Every batch sets its whole state, both on and off, because the batch before it may have used a
  // different material.
  for (const DrawBatch& batch : plan.scene) {
    const Material& m = *batch.material;
    if (m.blends()) {
      glEnable(GL_BLEND);
      glBlendFunc(Factor(m.srcBlend), Factor(m.dstBlend));
    } else {
      glDisable(GL_BLEND);
    }
    if (m.depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthFunc(GL_LEQUAL);
    // Materials that do not write depth are still tested against it, so solid objects in front
    // hide them while they hide nothing themselves.
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    glUniform1i(p.Uniform("uLit"), m.lit ? 1 : 0);
    glUniform1i(p.Uniform("uFog"), m.receiveFog && settings_.fog ? 1 : 0);
    // Shadows need all three: a batch that receives them, a shadow pass for this camera and a lit
    // material.
    glUniform1i(p.Uniform("uShadows"), batch.receiveShadows && g.shadowsDrawn && m.lit ? 1 : 0);
    glUniform1i(p.Uniform("uPremultiply"), m.alphaPremultiply ? 1 : 0);
    // Without alpha testing the cutoff is -1, which lies below any alpha from 0 to 1.
    glUniform1f(p.Uniform("uCutoff"), m.alphaTest ? m.alphaCutoff : -1.0f);
    glBindTexture(GL_TEXTURE_2D, batch.texture ? g.textures.Get(*batch.texture) : g.textures.White());
    DrawInstances(batch);
  }
  glBindVertexArray(0);
  // The depth mask goes back on so that later depth clears take effect, and the winding returns to
  // GL's default.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

// Builds all quads into one mesh in the plan's order and draws it run by run, with a new draw only
// where the plan starts a new run.
void Renderer::DrawUi() {
  if (!ui_ || ui_->quads.empty()) return;
  Gl& g = *gl_;
  const int w = g.target.width(), h = g.target.height();
  Mesh& mesh = g.uiMesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  const UiDrawPlan plan = PlanUiDraws(ui_->quads);
  // Quads are written in plan order, not list order, so that each run covers a continuous stretch
  // of the index buffer.
  for (std::uint32_t index : plan.order) {
    const UiQuad& q = ui_->quads[index];
    const Vec3 n(0.0f, 0.0f, 1.0f);
    // Counter-clockwise from the bottom left, matching the corner order that AddQuad expects.
    Vec2 corners[4] = {q.min, Vec2(q.max.x, q.min.y), q.max, Vec2(q.min.x, q.max.y)};
    if (q.angle != 0.0f) {
      // Turned about the pivot, counter-clockwise on the screen (y up).
      const float c = std::cos(q.angle), s = std::sin(q.angle);
      // A quarter turn takes a corner 10 to the right of the pivot to 10 above it.
      for (Vec2& p : corners) {
        const Vec2 d = p - q.pivot;
        p = q.pivot + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
      }
    }
    const Vec2 uvMin = q.texture ? q.uvMin : Vec2(-2.0f), uvMax = q.texture ? q.uvMax : Vec2(-2.0f);
    mesh.AddQuad(Vertex{Vec3(corners[0], 0), n, q.color, uvMin},
                 Vertex{Vec3(corners[1], 0), n, q.color, Vec2(uvMax.x, uvMin.y)},
                 Vertex{Vec3(corners[2], 0), n, q.color, uvMax},
                 Vertex{Vec3(corners[3], 0), n, q.color, Vec2(uvMin.x, uvMax.y)});
  }
  // The mesh object is reused every frame, so only a new version number makes its vertices upload
  // again.
  mesh.MarkChanged();
  stats_.uiQuads = static_cast<int>(ui_->quads.size());

  g.target.Bind();
  glViewport(0, 0, w, h);
  // Without depth the drawing order alone decides which quad covers another.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour blends over the scene; alpha accumulates coverage so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  g.ui.Use();
  glUniform2f(g.ui.Uniform("uScreen"), static_cast<float>(w), static_cast<float>(h));
  glUniform1i(g.ui.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  gl::MeshBuffers& b = g.meshes.Get(mesh);
  glBindVertexArray(b.vao);

  for (const UiDrawRun& run : plan.runs) {
    // The run's first quad supplies the clip rectangle for the whole run, so a run must not mix
    // quads with different clipping.
    const UiQuad& q = ui_->quads[plan.order[run.first]];
    if (q.clip) {
      glEnable(GL_SCISSOR_TEST);
      // glScissor rejects negative sizes, so an inverted clip rectangle becomes empty and hides
      // the run.
      const Vec2 size = glm::max(q.clipMax - q.clipMin, Vec2(0.0f));
      glScissor(static_cast<GLint>(q.clipMin.x), static_cast<GLint>(q.clipMin.y), static_cast<GLsizei>(size.x),
                static_cast<GLsizei>(size.y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, run.texture ? g.textures.Get(*run.texture) : g.textures.White());
    // Each quad has 6 indices of 4 bytes: a run of 2 quads starting at quad 3 draws 12 indices
    // from byte 72, which is 4 triangles.
    const auto count = static_cast<GLsizei>(run.count * 6);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(run.first * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    ++stats_.uiDrawCalls;
    stats_.triangles += count / 3;
  }
  glBindVertexArray(0);
  // A clip left on by the last run would otherwise cut off whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Copies the last frame out of the target, top row first, or returns nothing while no frame has
// been drawn.
std::optional<FramePixels> Renderer::ReadPixels() {
  if (!gl_ || !platform_.hasGl() || gl_->target.width() == 0) return std::nullopt;
  FramePixels image;
  image.width = gl_->target.width();
  image.height = gl_->target.height();
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  gl_->target.Bind();
  // Rows are packed without padding, whatever alignment was set before, to match the buffer's
  // size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL's first row is the bottom one: rows are swapped in place.
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Stops at the middle: of 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y) {
    auto top = image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row);
    auto bottom = image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row);
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
  }
  return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  if (!gl_ || !platform_.hasGl() || gl_->target.width() == 0) {
    log::Errorf("no frame to save as {}: there is no OpenGL context", file.string());
    return false;
  }
  // Read back a strip of rows at a time as the PNG is written, so no copy of the frame is held.
  const int width = gl_->target.width(), height = gl_->target.height();
  gl_->target.Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  while (glGetError() != GL_NO_ERROR) {
  }  // earlier errors are not the read's
  const size_t row = static_cast<size_t>(width) * 4;
  // The callback counts rows from the top and GL from the bottom: in a picture 720 high, the first
  // 16 rows are read from y = 704 and the next 16 from y = 688.
  return WritePng(
      width, height,
      [width, height, row](int first, int count, std::uint8_t* out) {
        // GL's first row is the bottom one: the strip comes bottom up and is turned over.
        glReadPixels(0, height - first - count, width, count, GL_RGBA, GL_UNSIGNED_BYTE, out);
        for (int y = 0; y < count / 2; ++y)
          std::swap_ranges(out + y * row, out + (y + 1) * row, out + (count - 1 - y) * row);
        // A failed read is reported to the writer, so that stale bytes do not pass for a picture.
        return glGetError() == GL_NO_ERROR;
      },
      file);
}

}  // namespace qf
