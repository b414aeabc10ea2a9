#pragma once
// OpenGL objects of the renderer (internal): shader programs, mesh buffers, textures and the frame
// target. Only the renderer includes this; every call needs the platform's context current.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace qf::gl {

// Compiles the same GLSL body for desktop 3.3 core or GLES 3.0, whichever the context is.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  // Throws std::runtime_error with the compiler's log when a shader does not build.
  void Build(const char* vertexBody, const char* fragmentBody);
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

struct MeshBuffers {
  GLuint vao = 0, vbo = 0, ibo = 0;
  std::uint64_t version = 0;
  GLsizei indexCount = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  int unusedFrames = 0;
};

class MeshCache {
 public:
  ~MeshCache();
  // Buffers holding the mesh's current contents (uploaded again when its version changed).
  MeshBuffers& Get(const Mesh& mesh);
  int uploads = 0;  // since the counter was last cleared
  // Frees buffers not used for a while (meshes that went away).
  void EndFrame();
  void Clear();

 private:
  std::unordered_map<std::uint64_t, MeshBuffers> buffers_;
};

// The per-instance data of a frame's draws (DrawInstance: model matrix, normal matrix, colour),
// uploaded once per camera and attached to a mesh's vertex array for each instanced draw.
class InstanceBuffer {
 public:
  ~InstanceBuffer();
  void Upload(const void* data, size_t bytes);
  // Points the bound vertex array's instance attributes (locations 4 to 11) at the instances from
  // firstInstance on.
  void Attach(size_t firstInstance) const;
  void Clear();

 private:
  GLuint buffer_ = 0;
};

struct TextureEntry {
  GLuint id = 0;
  std::uint64_t version = 0;
  int width = 0, height = 0;
  size_t bytes = 0;
  int unusedFrames = 0;
};

// Pictures on the GPU. Alpha-only pictures (glyph atlases) are one byte per pixel, drawn as white
// with that alpha. A picture decoded from a resource (source set) does not stay on the CPU: its
// pixels are freed once uploaded and decoded again should it be uploaded again. Pictures not drawn
// for a while leave the GPU, and so do the least recently drawn beyond the budget: a closed
// window's pictures give their memory to what is shown now.
class TextureCache {
 public:
  ~TextureCache();
  GLuint Get(const Texture& texture);
  GLuint White();
  int uploads = 0;  // since the counter was last cleared
  // Bytes of pictures kept on the GPU beyond which those not drawn this frame are freed (0: none).
  size_t budgetBytes = 0;
  size_t bytes() const { return bytes_; }
  void EndFrame();
  void Clear();

 private:
  void Forget(std::unordered_map<const Texture*, TextureEntry>::iterator it);
  // Frees pictures not drawn this frame until incoming more bytes fit in the budget.
  void MakeRoom(size_t incoming);
  std::unordered_map<const Texture*, TextureEntry> textures_;
  size_t bytes_ = 0;
  GLuint white_ = 0;
};

// Colour texture and depth buffer the frame is drawn into (read back for screenshots).
class FrameTarget {
 public:
  ~FrameTarget();
  void Ensure(int width, int height);
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  GLuint fbo() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void Clear();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

class ShadowMap {
 public:
  ~ShadowMap();
  void Ensure(int size);
  GLuint fbo() const { return fbo_; }
  GLuint texture() const { return depth_; }
  int size() const { return size_; }
  void Clear();

 private:
  GLuint fbo_ = 0, depth_ = 0;
  int size_ = 0;
};

}  // namespace qf::gl
