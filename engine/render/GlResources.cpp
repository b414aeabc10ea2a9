/*
 * Owns the renderer's GL objects: shader programs, mesh buffers, textures, instance data and the
 * frame and shadow targets. Objects are made on first use and again after Clear, so all of this,
 * destructors included, needs the GL context current. The two caches refresh an entry in Get when
 * its version differs from the source's. Their EndFrame, called once per frame, ages the entries
 * and deletes those long unused, so a GL name from Get should not be kept across frames.
 */
#include "engine/render/GlResources.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/resources/ResourceStore.h"

namespace qf::gl {

namespace {

// The version line has to come first in a shader, so bodies carry none. ES fragment shaders have
// no default precision for floats, and sampler2DShadow has none in either stage, so they are
// declared here.
std::string Header(bool vertex) {
  if (epoxy_is_desktop_gl()) return "#version 330 core\n";
  return vertex ? "#version 300 es\nprecision highp float;\n"
                : "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

// Returns a shader the caller must delete; a failed one is deleted here before the driver's log is
// thrown.
GLuint Compile(GLenum type, const char* body) {
  const std::string source = Header(type == GL_VERTEX_SHADER) + body;
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(1, length)));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(std::string("shader does not compile: ") + log.data());
  }
  return shader;
}

// Get resets an entry's count and each EndFrame adds one, so an entry goes at the 121st EndFrame
// after its last use, about two seconds at 60 frames a second.
constexpr int kForgetAfterFrames = 120;

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

void Program::Build(const char* vertexBody, const char* fragmentBody) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody);
  // Stored before the link check, so the destructor also deletes a program that failed to link.
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Detached, the shaders (and the driver's copy of their sources and code) go at once.
  glDetachShader(id_, vs);
  glDetachShader(id_, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader does not link: ") + log);
  }
}

// A name the linker dropped or never saw gives -1, which is remembered as well; GL ignores values
// set at -1.
GLint Program::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, name);
  uniforms_.emplace(name, location);
  return location;
}

MeshCache::~MeshCache() {
  Clear();
}

void MeshCache::Clear() {
  for (auto& [id, b] : buffers_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ibo);
  }
  buffers_.clear();
}

// Finds the buffers by mesh id, creates them on first sight, and uploads the geometry when the
// mesh's version differs from the one last sent. Code that edits a mesh must change its version,
// as MergeWorldSpaceRuns does with MarkChanged, or the old geometry keeps being drawn.
MeshBuffers& MeshCache::Get(const Mesh& mesh) {
  MeshBuffers& b = buffers_[mesh.id()];
  b.unusedFrames = 0;
  if (!b.vao) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    // The vertex array records this index binding and the attribute pointers below, so it must be
    // bound first. Locations 0 to 3 are per vertex; InstanceBuffer::Attach uses 4 and up.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glBindVertexArray(0);
  }
  if (b.version != mesh.version()) {
    // Binding the vertex array brings back its index buffer but not GL_ARRAY_BUFFER, which is
    // bound separately.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const size_t vbytes = mesh.vertices.size() * sizeof(Vertex);
    const size_t ibytes = mesh.indices.size() * sizeof(std::uint32_t);
    // Grow only: dynamic meshes (particles, trails) change every frame.
    if (vbytes > b.vertexCapacity) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), mesh.vertices.data(), GL_DYNAMIC_DRAW);
      b.vertexCapacity = vbytes;
    } else if (vbytes > 0) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), mesh.vertices.data());
    }
    if (ibytes > b.indexCapacity) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.indices.data(), GL_DYNAMIC_DRAW);
      b.indexCapacity = ibytes;
    } else if (ibytes > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.indices.data());
    }
    glBindVertexArray(0);
    // The buffer may hold stale indices past this count after a mesh shrinks; draws must stop
    // here.
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    b.version = mesh.version();
    ++uploads;
  }
  return b;
}

void MeshCache::EndFrame() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (++it->second.unusedFrames > kForgetAfterFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

TextureCache::~TextureCache() {
  Clear();
}

// Sets the names and the byte count back to zero, so the cache can be used again afterwards.
void TextureCache::Clear() {
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  bytes_ = 0;
  if (white_) glDeleteTextures(1, &white_);
  white_ = 0;
}

// One white pixel, used where a texture has nothing to show; multiplying by it leaves a colour
// unchanged.
GLuint TextureCache::White() {
  if (!white_) {
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // The default minifying filter wants mipmaps; without them the texture would be incomplete and
    // not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

// Returns the GL name, uploading when the texture is new or its version or size has changed. An
// upload leaves the texture bound on the active unit, while a hit binds nothing, so the caller
// must bind the result itself.
GLuint TextureCache::Get(const Texture& texture) {
  if (texture.width <= 0 || texture.height <= 0) return White();
  auto it = textures_.find(&texture);
  if (it != textures_.end() && it->second.version == texture.version && it->second.width == texture.width &&
      it->second.height == texture.height) {
    it->second.unusedFrames = 0;
    return it->second.id;
  }
  // A 256 x 128 picture at 4 bytes per pixel needs 131072 bytes.
  const size_t needed =
      static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * texture.bytesPerPixel();
  auto upload = [&](const std::uint8_t* pixels) {
    if (it == textures_.end()) {
      // Room is made before the entry exists, so it cannot be evicted itself. An existing entry
      // skips this, since eviction could erase the very entry that the iterator points to.
      MakeRoom(needed);
      it = textures_.emplace(&texture, TextureEntry{}).first;
    }
    TextureEntry& e = it->second;
    e.unusedFrames = 0;
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    // GL assumes rows padded to 4 bytes; a 5 pixel wide alpha row would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up as given: t = 0 is the picture's top row, and the shaders sample at 1 - v.
    if (texture.alphaOnly) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width, texture.height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
      // Reads as white with the stored byte as alpha, so shaders can sample it like any RGBA
      // texture.
      const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    ++uploads;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    e.version = texture.version;
    e.width = texture.width;
    e.height = texture.height;
    // Replaces the entry's old share of the total; a new entry's share is zero.
    bytes_ = bytes_ - e.bytes + needed;
    e.bytes = needed;
  };
  // The pixels held, or the source decoded straight into the upload.
  if (texture.pixels.size() >= needed) {
    upload(texture.pixels.data());
    // Pixels that can be decoded again from the source are freed once on the GPU. Alpha-only ones
    // are kept, since the path below never decodes them and they could not be restored after an
    // eviction.
    if (!texture.source.empty() && !texture.alphaOnly) {
      texture.pixels.clear();
      texture.pixels.shrink_to_fit();
    }
    return it->second.id;
  }
  if (texture.source.empty() || texture.alphaOnly) return White();
  bool uploaded = false;
  // The callback must run before DecodeImage returns, as the flag is read right after it. If it
  // never runs or the size differs, the white pixel is drawn instead.
  ResourceStore::Instance().DecodeImage(texture.source, [&](int width, int height, const std::uint8_t* rgba) {
    if (width != texture.width || height != texture.height) return;  // the file changed under it
    upload(rgba);
    uploaded = true;
  });
  return uploaded ? it->second.id : White();
}

// Invalidates the iterator, so callers step past it first.
void TextureCache::Forget(std::unordered_map<const Texture*, TextureEntry>::iterator it) {
  glDeleteTextures(1, &it->second.id);
  bytes_ -= it->second.bytes;
  textures_.erase(it);
}

void TextureCache::EndFrame() {
  // Before the ageing below: textures drawn this frame still count 0 and are spared. The other way
  // round, every entry would look idle.
  MakeRoom(0);
  for (auto it = textures_.begin(); it != textures_.end();) {
    auto next = std::next(it);
    if (++it->second.unusedFrames > kForgetAfterFrames) Forget(it);
    it = next;
  }
}

void TextureCache::MakeRoom(size_t incoming) {
  // A budget of zero means no limit.
  if (budgetBytes == 0 || bytes_ + incoming <= budgetBytes) return;
  // The longest unused first; what this frame has drawn so far stays.
  std::vector<std::pair<int, const Texture*>> idle;
  // Collected apart from the map, because Forget erases from it while the list is walked.
  for (const auto& [texture, entry] : textures_)
    if (entry.unusedFrames > 0) idle.emplace_back(entry.unusedFrames, texture);
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [frames, texture] : idle) {
    // Stops as soon as the new bytes fit: with a budget of 100, 90 held and 30 coming, 20 have to
    // go. If everything left was drawn this frame, the total may exceed the budget.
    if (bytes_ + incoming <= budgetBytes) break;
    Forget(textures_.find(texture));
  }
}

InstanceBuffer::~InstanceBuffer() {
  Clear();
}

void InstanceBuffer::Clear() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  buffer_ = 0;
}

void InstanceBuffer::Upload(const void* data, size_t bytes) {
  if (!buffer_) glGenBuffers(1, &buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  // A fresh store each time: the draws of the last frame may still read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(bytes, 1)), bytes ? data : nullptr,
               GL_STREAM_DRAW);
}

// Points the instance attributes of the bound vertex array at one batch's range, so the caller
// binds the mesh's array first. Starting the pointers at the batch (instance 3 begins at byte 384)
// does the work of a base instance, which OpenGL 3.3 and ES 3.0 do not offer.
void InstanceBuffer::Attach(size_t firstInstance) const {
  constexpr GLsizei kStride = 128;  // sizeof(DrawInstance)
  constexpr GLuint kModel = 4, kNormal = 8, kColor = 11;
  const size_t base = firstInstance * kStride;
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  auto attribute = [base](GLuint location, size_t offset, GLint size) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<void*>(base + offset));
    // Advance once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  // Offsets follow DrawInstance: model at 0, normal columns at 64, 80 and 96, colour at 112. A
  // change to that struct has to be repeated here and in the shaders.
  for (GLuint column = 0; column < 4; ++column) attribute(kModel + column, 16 * column, 4);
  for (GLuint column = 0; column < 3; ++column) attribute(kNormal + column, 64 + 16 * column, 3);
  attribute(kColor, 112, 4);
}

FrameTarget::~FrameTarget() {
  Clear();
}

void FrameTarget::Clear() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

// Does nothing while the size stays the same; otherwise it rebuilds everything and leaves the new
// framebuffer bound. The old picture is lost, and the new one starts with undefined contents.
void FrameTarget::Ensure(int width, int height) {
  if (fbo_ && width == width_ && height == height_) return;
  Clear();
  width_ = width;
  height_ = height;
  glGenTextures(1, &color_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // 16 bits, no stencil (nothing uses one): half the memory of 24 + 8. With the near plane at 0.3
  // depth resolves 2 cm at 20 units, where the fights are; beyond the fog's start surfaces fade
  // into the paper colour, which hides any fight between nearly touching faces far away.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the frame target is incomplete");
  }
}

ShadowMap::~ShadowMap() {
  Clear();
}

void ShadowMap::Clear() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteTextures(1, &depth_);
  fbo_ = depth_ = 0;
  size_ = 0;
}

// Like FrameTarget::Ensure, it rebuilds on a change of size alone and then leaves its framebuffer
// and texture bound.
void ShadowMap::Ensure(int size) {
  if (fbo_ && size == size_) return;
  Clear();
  size_ = size;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  // 16 bits resolve the light's depth range far more finely than the shadow bias.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  // Together with the compare mode below, linear filtering commonly blends the results of
  // neighbouring depth tests, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup gives 1, lit, where the tested depth is no greater than the stored one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so drawing and reading colour are switched off; desktop drivers
  // may otherwise call the framebuffer incomplete.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    throw std::runtime_error("the shadow map is incomplete");
  }
}

}  // namespace qf::gl
