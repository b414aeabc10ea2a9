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

struct Renderer::DrawItem {
  const Mesh* mesh = nullptr;
  Mat4 model{1.0f};
  const Material* material = nullptr;
  const Texture* texture = nullptr;  // overrides the material's (glyph atlas)
  bool castShadows = false;
  bool receiveShadows = false;
  float distance = 0.0f;  // from the camera, for sorting blended items
  Vec4 sphere{0.0f};      // world bounds: centre, radius
  bool visible = true;    // inside the camera's view
};

struct Renderer::Gl {
  gl::Program lit, shadow, ui;
  gl::MeshCache meshes;
  gl::TextureCache textures;
  gl::FrameTarget target;
  gl::ShadowMap shadowMap;
  Mesh uiMesh;
  // Light of this frame (set by the shadow pass).
  bool shadowsDrawn = false;
  Mat4 lightViewProjection{1.0f};
};

// Geometry rebuilt every frame (particles, trails, floating text), one mesh per component so that
// its GL buffers are reused.
struct Renderer::Dynamic {
  std::unordered_map<std::uint64_t, std::pair<std::unique_ptr<Mesh>, std::int64_t>> meshes;
  Mesh& For(std::uint64_t owner, std::int64_t frame) {
    auto& entry = meshes[owner];
    if (!entry.first) entry.first = std::make_unique<Mesh>();
    entry.second = frame;
    return *entry.first;
  }
  void Prune(std::int64_t frame) {
    std::erase_if(meshes, [frame](const auto& kv) { return kv.second.second + 2 < frame; });
  }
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

// The six planes of a view-projection's frustum (normals inwards).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& centre, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

// World-space bounding sphere of a drawn mesh.
Vec4 WorldSphere(const Mesh& mesh, const Mat4& model) {
  const Vec4 local = mesh.BoundingSphere();
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
  return Vec4(Vec3(model * Vec4(Vec3(local), 1.0f)), local.w * scale);
}

DirectionalLight* FindLight(const Scene& scene) {
  for (DirectionalLight* l : scene.FindObjectsOfType<DirectionalLight>())
    if (l->enabled()) return l;
  return nullptr;
}

std::vector<Camera*> Cameras(const Scene& scene) {
  std::vector<Camera*> out;
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace

Renderer::Renderer(Engine& engine)
    : engine_(engine), platform_(engine.Service<Platform>()), dynamic_(std::make_unique<Dynamic>()) {
  // GL objects must go while their context still exists.
  closeHandler_ = platform_.AddCloseHandler([this] { gl_.reset(); });
}

Renderer::~Renderer() {
  gl_.reset();
  platform_.RemoveCloseHandler(closeHandler_);
}

bool Renderer::EnsureGl() {
  if (!platform_.hasGl()) return false;
  if (gl_) return true;
  if (glFailed_) return false;
  try {
    auto g = std::make_unique<Gl>();
    g->lit.Build(shaders::kLitVertex, shaders::kLitFragment);
    g->shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment);
    g->ui.Build(shaders::kUiVertex, shaders::kUiFragment);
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
  const int w = platform_.drawableWidth() > 0 ? platform_.drawableWidth() : 1280;
  const int h = platform_.drawableHeight() > 0 ? platform_.drawableHeight() : 720;
  for (Camera* c : scene.FindObjectsOfType<Camera>()) c->SetScreenSize(w, h);
  for (OrbitCameraRig* rig : scene.FindObjectsOfType<OrbitCameraRig>())
    if (rig->enabled()) rig->Advance(deltaTime);
  for (ParticleEmitter* e : scene.FindObjectsOfType<ParticleEmitter>())
    if (e->enabled()) e->Simulate(deltaTime);
  const float now = static_cast<float>(engine_.time().time);
  for (SwordTrail* t : scene.FindObjectsOfType<SwordTrail>())
    if (t->enabled()) t->Sample(now);
}

void Renderer::Gather(Camera& camera, std::vector<DrawItem>& out) {
  Scene& scene = engine_.scene();
  const Vec3 eye = camera.transform().position();
  const Vec3 right = camera.transform().right(), up = camera.transform().up();
  Dynamic& dynamic = *dynamic_;
  const std::int64_t frame = engine_.time().frameCount;
  const Frustum view(camera.viewProjectionMatrix());
  auto add = [&](const Mesh* mesh, const Mat4& model, const Material* material, bool cast, bool receive,
                 const Texture* texture = nullptr) {
    if (!mesh || !material || mesh->indices.empty()) return;
    DrawItem item{mesh, model, material, texture, cast, receive, glm::distance(eye, Vec3(model[3]))};
    item.sphere = WorldSphere(*mesh, model);
    item.visible = view.Sees(Vec3(item.sphere), item.sphere.w);
    out.push_back(item);
  };
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled()) continue;
    add(r->mesh.get(), r->transform().localToWorldMatrix(), r->material.get(), r->castShadows, r->receiveShadows);
  }
  for (ParticleEmitter* e : scene.FindObjectsOfType<ParticleEmitter>()) {
    if (!e->enabled() || e->particles().empty()) continue;
    Mesh& m = dynamic.For(e->InstanceId(), frame);
    e->BuildGeometry(right, up, m);
    add(&m, Mat4(1.0f), e->material.get(), false, false);
    out.back().distance = glm::distance(eye, e->transform().position());
  }
  const float now = static_cast<float>(engine_.time().time);
  for (SwordTrail* t : scene.FindObjectsOfType<SwordTrail>()) {
    if (!t->enabled() || t->sections().size() < 2) continue;
    Mesh& m = dynamic.For(t->InstanceId(), frame);
    t->BuildGeometry(now, m);
    add(&m, Mat4(1.0f), t->material.get(), false, false);
    if (!out.empty()) out.back().distance = glm::distance(eye, t->transform().position());
  }
  auto texts = scene.FindObjectsOfType<TextMesh>();
  if (!texts.empty()) {
    TextService& text = engine_.Service<TextService>();
    if (GlyphAtlas* atlas = text.Ready() ? text.atlas() : nullptr) {
      for (TextMesh* t : texts) {
        if (!t->enabled()) continue;
        Mesh& m = dynamic.For(t->InstanceId(), frame);
        if (!t->BuildGeometry(*atlas, right, up, m)) continue;
        add(&m, Mat4(1.0f), t->material.get(), false, false, &atlas->texture());
        out.back().distance = glm::distance(eye, t->transform().position());
      }
    }
  }
  // Opaque queues in order; blended queues back to front within each queue.
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    const int qa = a.material->drawQueue(), qb = b.material->drawQueue();
    if (qa != qb) return qa < qb;
    if (qa >= queue::kTransparent) return a.distance > b.distance;
    return a.material < b.material;
  });
}

void Renderer::RenderNow() {
  OnRender();
}

void Renderer::OnRender() {
  const auto start = std::chrono::steady_clock::now();
  if (lastFrameStart_.time_since_epoch().count() != 0) {
    stats_.frameMs = std::chrono::duration<float, std::milli>(start - lastFrameStart_).count();
  }
  lastFrameStart_ = start;
  stats_.drawCalls = stats_.triangles = stats_.shadowDrawCalls = stats_.uiQuads = stats_.culled = 0;
  stats_.uiDrawCalls = stats_.textureUploads = stats_.meshUploads = 0;
  ++stats_.frames;

  Scene& scene = engine_.scene();
  const int w = platform_.drawableWidth() > 0 ? platform_.drawableWidth() : 1280;
  const int h = platform_.drawableHeight() > 0 ? platform_.drawableHeight() : 720;
  const std::vector<Camera*> cameras = Cameras(scene);
  for (Camera* c : cameras) c->SetScreenSize(w, h);

  if (!EnsureGl()) {
    // Null backend: count what would be drawn.
    std::vector<DrawItem> items;
    for (Camera* c : cameras) {
      items.clear();
      Gather(*c, items);
      for (const DrawItem& item : items) {
        if (!item.visible) {
          ++stats_.culled;
          continue;
        }
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(item.mesh->triangleCount());
      }
    }
    if (ui_) {
      stats_.uiQuads = static_cast<int>(ui_->quads.size());
      stats_.triangles += 2 * stats_.uiQuads;
    }
    dynamic_->Prune(engine_.time().frameCount);
    stats_.renderMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    return;
  }

  Gl& g = *gl_;
  g.target.Ensure(w, h);
  g.target.Bind();
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  const Vec4 clear = cameras.empty() ? Vec4(settings_.fogColor, 1.0f) : cameras.front()->backgroundColor;
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : cameras) DrawCamera(*c);
  DrawUi();

  if (platform_.backend() == PlatformBackend::Window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.target.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    platform_.Present();
  }
  stats_.textureUploads = g.textures.uploads;
  stats_.meshUploads = g.meshes.uploads;
  g.textures.uploads = g.meshes.uploads = 0;
  g.meshes.EndFrame();
  g.textures.EndFrame();
  dynamic_->Prune(engine_.time().frameCount);
  stats_.renderMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::DrawCamera(Camera& camera) {
  Gl& g = *gl_;
  std::vector<DrawItem> items;
  Gather(camera, items);
  DirectionalLight* light = FindLight(engine_.scene());

  // Shadow pass: an orthographic view along the light covering the camera's near surroundings.
  g.shadowsDrawn = false;
  if (light && light->shadows && settings_.shadowMapSize > 0) {
    const Vec3 dir = glm::normalize(light->direction());
    const float radius = light->shadowDistance;
    const Vec3 focus = camera.transform().position() + camera.transform().forward() * (radius * 0.5f);
    const Vec3 up = std::abs(dir.y) > 0.99f ? kForward : kUp;
    const Mat4 view = glm::lookAt(focus - dir * (radius * 2.0f), focus, up);
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f);
    g.lightViewProjection = projection * view;
    g.shadowMap.Ensure(settings_.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowMap.fbo());
    glViewport(0, 0, g.shadowMap.size(), g.shadowMap.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    g.shadow.Use();
    glUniformMatrix4fv(g.shadow.Uniform("uLightViewProjection"), 1, GL_FALSE, &g.lightViewProjection[0][0]);
    const Frustum lightView(g.lightViewProjection);
    for (const DrawItem& item : items) {
      if (!item.castShadows || item.material->blends()) continue;
      if (!lightView.Sees(Vec3(item.sphere), item.sphere.w)) continue;
      gl::MeshBuffers& b = g.meshes.Get(*item.mesh);
      glUniformMatrix4fv(g.shadow.Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
      glBindVertexArray(b.vao);
      glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
      ++stats_.drawCalls;
      ++stats_.shadowDrawCalls;
      stats_.triangles += b.indexCount / 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    g.shadowsDrawn = true;
  }

  g.target.Bind();
  const Vec4 r = camera.pixelRect();
  glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
  glDepthMask(GL_TRUE);
  if (camera.clearColor) {
    const Vec4 c = camera.backgroundColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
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
  const Vec3 lightDir = light ? glm::normalize(light->direction()) : Vec3(0.0f, -1.0f, 0.0f);
  const Vec3 lightColor = light ? light->color * light->intensity : Vec3(0.0f);
  glUniform3fv(p.Uniform("uLightDirection"), 1, &lightDir[0]);
  glUniform3fv(p.Uniform("uLightColor"), 1, &lightColor[0]);
  glUniform3fv(p.Uniform("uAmbient"), 1, &settings_.ambient[0]);
  glUniform3fv(p.Uniform("uFogColor"), 1, &settings_.fogColor[0]);
  glUniform2f(p.Uniform("uFogRange"), settings_.fogStart, settings_.fogEnd);
  glUniform1f(p.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
  glUniform1f(p.Uniform("uShadowBias"), light ? light->shadowBias : 0.0f);
  glUniform1f(p.Uniform("uShadowTexel"), g.shadowMap.size() > 0 ? 1.0f / static_cast<float>(g.shadowMap.size()) : 0.0f);
  glUniform1i(p.Uniform("uTexture"), 0);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  // A sampler2DShadow must see a depth texture even when no shadows were drawn.
  if (!g.shadowsDrawn && g.shadowMap.size() == 0) g.shadowMap.Ensure(16);
  g.target.Bind();
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.shadowMap.texture());
  glActiveTexture(GL_TEXTURE0);

  for (const DrawItem& item : items) {
    if (!item.visible) {
      ++stats_.culled;
      continue;
    }
    const Material& m = *item.material;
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
    glDepthMask(m.depthWrite ? GL_TRUE : GL_FALSE);
    if (m.doubleSided) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(p.Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(p.Uniform("uColor"), 1, &m.color[0]);
    glUniform1i(p.Uniform("uLit"), m.lit ? 1 : 0);
    glUniform1i(p.Uniform("uFog"), m.receiveFog && settings_.fog ? 1 : 0);
    glUniform1i(p.Uniform("uShadows"), item.receiveShadows && g.shadowsDrawn && m.lit ? 1 : 0);
    glUniform1i(p.Uniform("uPremultiply"), m.alphaPremultiply ? 1 : 0);
    glUniform1f(p.Uniform("uCutoff"), m.alphaTest ? m.alphaCutoff : -1.0f);
    const Texture* texture = item.texture ? item.texture : m.texture.get();
    glBindTexture(GL_TEXTURE_2D, texture ? g.textures.Get(*texture) : g.textures.White());
    gl::MeshBuffers& b = g.meshes.Get(*item.mesh);
    glBindVertexArray(b.vao);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += b.indexCount / 3;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
}

void Renderer::DrawUi() {
  if (!ui_ || ui_->quads.empty()) return;
  Gl& g = *gl_;
  const int w = g.target.width(), h = g.target.height();
  Mesh& mesh = g.uiMesh;
  mesh.vertices.clear();
  mesh.indices.clear();
  for (const UiQuad& q : ui_->quads) {
    const Vec3 n(0.0f, 0.0f, 1.0f);
    Vec2 corners[4] = {q.min, Vec2(q.max.x, q.min.y), q.max, Vec2(q.min.x, q.max.y)};
    if (q.angle != 0.0f) {
      // Turned about the pivot, counter-clockwise on the screen (y up).
      const float c = std::cos(q.angle), s = std::sin(q.angle);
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
  mesh.MarkChanged();
  stats_.uiQuads = static_cast<int>(ui_->quads.size());

  g.target.Bind();
  glViewport(0, 0, w, h);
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

  // One draw per run of quads sharing clipping and texture (plain quads go with any texture).
  const auto& quads = ui_->quads;
  size_t first = 0;
  auto sameClip = [](const UiQuad& a, const UiQuad& c) {
    if (a.clip != c.clip) return false;
    return !a.clip || (a.clipMin == c.clipMin && a.clipMax == c.clipMax);
  };
  while (first < quads.size()) {
    const UiTexture* texture = quads[first].texture;
    size_t last = first + 1;
    for (; last < quads.size() && sameClip(quads[first], quads[last]); ++last) {
      const UiTexture* t = quads[last].texture;
      if (t && texture && t != texture) break;
      if (t) texture = t;
    }
    const UiQuad& q = quads[first];
    if (q.clip) {
      glEnable(GL_SCISSOR_TEST);
      const Vec2 size = glm::max(q.clipMax - q.clipMin, Vec2(0.0f));
      glScissor(static_cast<GLint>(q.clipMin.x), static_cast<GLint>(q.clipMin.y), static_cast<GLsizei>(size.x),
                static_cast<GLsizei>(size.y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, texture ? g.textures.Get(*texture) : g.textures.White());
    const auto count = static_cast<GLsizei>((last - first) * 6);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(first * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    ++stats_.uiDrawCalls;
    stats_.triangles += count / 3;
    first = last;
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

std::optional<FramePixels> Renderer::ReadPixels() {
  if (!gl_ || !platform_.hasGl() || gl_->target.width() == 0) return std::nullopt;
  FramePixels image;
  image.width = gl_->target.width();
  image.height = gl_->target.height();
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  gl_->target.Bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL's first row is the bottom one.
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::vector<std::uint8_t> flipped(image.pixels.size());
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image.height - 1 - y) * row),
                row, flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  image.pixels = std::move(flipped);
  return image;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file) {
  auto image = ReadPixels();
  if (!image) {
    log::Errorf("no frame to save as {}: there is no OpenGL context", file.string());
    return false;
  }
  return WritePng(*image, file);
}

}  // namespace qf
