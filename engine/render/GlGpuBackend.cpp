#include "engine/render/GlGpuBackend.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Screen.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

// The sides of a landscape surface: a dark slate that keeps the eye on the game.
constexpr Vector3 kBackdrop{0.105f, 0.13f, 0.18f};

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct GlMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vector3 boundsMin{0}, boundsSize{1};
};

struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0, channels = 0;
};

constexpr auto kUniform = &GpuCallCounts::uniformUploads;
constexpr auto kBuffer = &GpuCallCounts::bufferUploads;
constexpr auto kTexture = &GpuCallCounts::textureUploads;
constexpr auto kDraw = &GpuCallCounts::drawCalls;
constexpr auto kClear = &GpuCallCounts::clears;
constexpr auto kState = &GpuCallCounts::stateChanges;
constexpr auto kQuery = &GpuCallCounts::queries;

}  // namespace

struct GlGpuBackend::Impl {
    GpuCallCounts* counts = nullptr;
    // Makes one GL call and counts it under its kind.
    template <class F, class... A>
    auto Gl(int GpuCallCounts::*kind, F fn, A... args) {
        ++(counts->*kind);
        return fn(args...);
    }

    GLuint meshProgram = 0, flatProgram = 0, skyProgram = 0, particleProgram = 0, uiProgram = 0;
    GLuint instanceBuffer = 0;
    GLuint particleVao = 0, particleBuffer = 0;
    GLuint uiVao = 0, uiBuffer = 0, uiIndexBuffer = 0;
    GLuint skyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    int shadowSize = 0;
    GLuint whiteTexture = 0;
    std::unordered_map<uint32_t, GlMesh> meshes;
    std::unordered_map<uint32_t, GlTexture> textures;
    GpuSceneConstants constants;
    int frameWidth = 1, frameHeight = 1;
    int uiQuadCapacity = 0;
    GpuPipeline pipeline = GpuPipeline::None;
    GLuint currentProgram = 0;
    bool shadowPass = false;

    GLint U(GLuint program, const char* name) { return Gl(kQuery, glGetUniformLocation, program, name); }

    void SetMat(GLuint p, const char* n, const Matrix4& m) {
        Gl(kUniform, glUniformMatrix4fv, U(p, n), 1, GL_FALSE, glm::value_ptr(m));
    }
    void SetVec4(GLuint p, const char* n, const Vector4& v) {
        Gl(kUniform, glUniform4fv, U(p, n), 1, glm::value_ptr(v));
    }
    void SetVec3(GLuint p, const char* n, const Vector3& v) {
        Gl(kUniform, glUniform3fv, U(p, n), 1, glm::value_ptr(v));
    }

    void ApplyMeshConstants(GLuint p, int mode) {
        SetMat(p, "uView", constants.view);
        SetMat(p, "uProj", constants.projection);
        SetMat(p, "uLightVP", constants.lightViewProjection);
        Gl(kUniform, glUniform1i, U(p, "uMode"), mode);
        if (p != meshProgram || mode != 0) return;
        SetVec3(p, "uLightDir", constants.lightDirection);
        SetVec4(p, "uLightColor", constants.lightColor);
        SetVec4(p, "uAmbSky", constants.ambientSky);
        SetVec4(p, "uAmbEquator", constants.ambientEquator);
        SetVec4(p, "uAmbGround", constants.ambientGround);
        SetVec3(p, "uCameraPos", constants.cameraPosition);
        Gl(kUniform, glUniform1f, U(p, "uShadowStrength"), constants.shadowStrength);
        Gl(kUniform, glUniform1f, U(p, "uShadowTexel"), shadowSize > 0 ? 1.0f / shadowSize : 0.0f);
        Gl(kUniform, glUniform1i, U(p, "uShadowMap"), 1);
        Gl(kState, glActiveTexture, GL_TEXTURE1);
        Gl(kState, glBindTexture, GL_TEXTURE_2D, shadowTexture);
        Gl(kState, glActiveTexture, GL_TEXTURE0);
    }

    void EnsureShadowMap(int size) {
        if (size == shadowSize && shadowFbo) return;
        if (shadowTexture) Gl(kState, glDeleteTextures, 1, &shadowTexture);
        if (shadowFbo) Gl(kState, glDeleteFramebuffers, 1, &shadowFbo);
        shadowSize = size;
        Gl(kState, glGenTextures, 1, &shadowTexture);
        Gl(kState, glBindTexture, GL_TEXTURE_2D, shadowTexture);
        Gl(kTexture, glTexImage2D, GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
           GL_UNSIGNED_INT, nullptr);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        Gl(kState, glGenFramebuffers, 1, &shadowFbo);
        Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, shadowFbo);
        Gl(kState, glFramebufferTexture2D, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture,
           0);
        GLenum none = GL_NONE;
        Gl(kState, glDrawBuffers, 1, &none);
        Gl(kState, glReadBuffer, GL_NONE);
        Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, 0);
    }
};

GlGpuBackend::GlGpuBackend() : _impl(std::make_unique<Impl>()) {
    _impl->counts = &currentCallCounts();
}

std::unique_ptr<GlGpuBackend> GlGpuBackend::Create(std::string& error) {
    std::unique_ptr<GlGpuBackend> b(new GlGpuBackend());
    Impl& g = *b->_impl;
    g.meshProgram = Link(shaders::kMeshVertex, shaders::kLitFragment, error);
    if (g.meshProgram) g.flatProgram = Link(shaders::kMeshVertex, shaders::kFlatFragment, error);
    if (g.flatProgram) g.skyProgram = Link(shaders::kSkyVertex, shaders::kSkyFragment, error);
    if (g.skyProgram) g.particleProgram = Link(shaders::kParticleVertex, shaders::kParticleFragment, error);
    if (g.particleProgram) g.uiProgram = Link(shaders::kUiVertex, shaders::kUiFragment, error);
    if (!g.uiProgram) return nullptr;

    glGenBuffers(1, &g.instanceBuffer);
    glGenVertexArrays(1, &g.skyVao);

    glGenVertexArrays(1, &g.particleVao);
    glGenBuffers(1, &g.particleBuffer);
    glBindVertexArray(g.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleBuffer);
    const GLsizei ps = sizeof(GpuParticle);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(GpuParticle, positionSize)));
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(GpuParticle, color)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(GpuParticle, softness)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiBuffer);
    glGenBuffers(1, &g.uiIndexBuffer);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIndexBuffer);
    const GLsizei us = sizeof(GpuUiVertex);
    struct Attr {
        GLint size;
        size_t offset;
    };
    const Attr uiAttrs[] = {{2, offsetof(GpuUiVertex, position)}, {2, offsetof(GpuUiVertex, local)},
                            {2, offsetof(GpuUiVertex, uv)},       {2, offsetof(GpuUiVertex, size)},
                            {4, offsetof(GpuUiVertex, color)},    {4, offsetof(GpuUiVertex, shape)},
                            {2, offsetof(GpuUiVertex, fill)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, uiAttrs[i].size, GL_FLOAT, GL_FALSE, us,
                              reinterpret_cast<void*>(uiAttrs[i].offset));
    }
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return b;
}

GlGpuBackend::~GlGpuBackend() {
    Impl& g = *_impl;
    for (auto& [id, m] : g.meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : g.textures) glDeleteTextures(1, &t.id);
    GLuint programs[] = {g.meshProgram, g.flatProgram, g.skyProgram, g.particleProgram, g.uiProgram};
    for (GLuint p : programs)
        if (p) glDeleteProgram(p);
    GLuint buffers[] = {g.instanceBuffer, g.particleBuffer, g.uiBuffer, g.uiIndexBuffer};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {g.particleVao, g.uiVao, g.skyVao};
    glDeleteVertexArrays(3, vaos);
    if (g.shadowTexture) glDeleteTextures(1, &g.shadowTexture);
    if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
    if (g.whiteTexture) glDeleteTextures(1, &g.whiteTexture);
}

void GlGpuBackend::UploadMesh(const Mesh& mesh) {
    Impl& g = *_impl;
    GlMesh& m = g.meshes[mesh.id()];
    if (!m.vao) {
        _impl->Gl(kState, glGenVertexArrays, 1, &m.vao);
        _impl->Gl(kState, glGenBuffers, 1, &m.vbo);
        _impl->Gl(kState, glGenBuffers, 1, &m.ibo);
        _impl->Gl(kState, glBindVertexArray, m.vao);
        _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, m.vbo);
        const GLsizei vs = sizeof(MeshVertex);
        _impl->Gl(kState, glEnableVertexAttribArray, 0);
        _impl->Gl(kState, glVertexAttribPointer, 0, 3, GL_FLOAT, GL_FALSE, vs,
                  reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        _impl->Gl(kState, glEnableVertexAttribArray, 1);
        _impl->Gl(kState, glVertexAttribPointer, 1, 3, GL_FLOAT, GL_FALSE, vs,
                  reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        _impl->Gl(kState, glEnableVertexAttribArray, 2);
        _impl->Gl(kState, glVertexAttribPointer, 2, 3, GL_FLOAT, GL_FALSE, vs,
                  reinterpret_cast<void*>(offsetof(MeshVertex, smoothNormal)));
        _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, g.instanceBuffer);
        const GLsizei is = sizeof(GpuMeshInstance);
        for (GLuint i = 0; i < 7; ++i) {
            _impl->Gl(kState, glEnableVertexAttribArray, 4 + i);
            _impl->Gl(kState, glVertexAttribPointer, 4 + i, 4, GL_FLOAT, GL_FALSE, is,
                      reinterpret_cast<void*>(i * sizeof(Vector4)));
            _impl->Gl(kState, glVertexAttribDivisor, 4 + i, 1);
        }
        _impl->Gl(kState, glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        _impl->Gl(kState, glBindVertexArray, 0);
    }
    _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, m.vbo);
    _impl->Gl(kBuffer, glBufferData, GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex),
              mesh.vertices.data(), GL_STATIC_DRAW);
    _impl->Gl(kState, glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    _impl->Gl(kBuffer, glBufferData, GL_ELEMENT_ARRAY_BUFFER, mesh.indices.size() * sizeof(uint32_t),
              mesh.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    m.boundsMin = mesh.boundsMin;
    m.boundsSize = mesh.boundsMax - mesh.boundsMin;
}

void GlGpuBackend::ReleaseMesh(uint32_t meshId) {
    auto it = _impl->meshes.find(meshId);
    if (it == _impl->meshes.end()) return;
    _impl->Gl(kState, glDeleteVertexArrays, 1, &it->second.vao);
    _impl->Gl(kState, glDeleteBuffers, 1, &it->second.vbo);
    _impl->Gl(kState, glDeleteBuffers, 1, &it->second.ibo);
    _impl->meshes.erase(it);
}

void GlGpuBackend::UploadTexture(uint32_t textureId, const ui::UiTexture& tex) {
    if (tex.width <= 0 || tex.height <= 0 || (tex.channels != 1 && tex.channels != 4) ||
        tex.pixels.size() < static_cast<size_t>(tex.width) * tex.height * tex.channels)
        return;  // malformed: nothing uploaded, the quads using it draw nothing
    GlTexture& t = _impl->textures[textureId];
    if (!t.id) _impl->Gl(kState, glGenTextures, 1, &t.id);
    _impl->Gl(kState, glBindTexture, GL_TEXTURE_2D, t.id);
    _impl->Gl(kState, glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
    GLenum internal = tex.channels == 1 ? GL_R8 : GL_RGBA8;
    GLenum format = tex.channels == 1 ? GL_RED : GL_RGBA;
    _impl->Gl(kTexture, glTexImage2D, GL_TEXTURE_2D, 0, internal, tex.width, tex.height, 0, format,
              GL_UNSIGNED_BYTE, tex.pixels.data());
    _impl->Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    _impl->Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    _impl->Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    _impl->Gl(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = tex.width;
    t.height = tex.height;
    t.channels = tex.channels;
}

void GlGpuBackend::ReleaseTexture(uint32_t textureId) {
    auto it = _impl->textures.find(textureId);
    if (it == _impl->textures.end()) return;
    _impl->Gl(kState, glDeleteTextures, 1, &it->second.id);
    _impl->textures.erase(it);
}

bool GlGpuBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    _impl->Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, 0);
    _impl->Gl(kState, glPixelStorei, GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    _impl->Gl(kQuery, glReadPixels, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (_impl->Gl(kQuery, glGetError) != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

void GlGpuBackend::DoBeginFrame(int width, int height) {
    _impl->frameWidth = std::max(1, width);
    _impl->frameHeight = std::max(1, height);
    _impl->Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, 0);
    _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
    _impl->Gl(kState, glDepthMask, GL_TRUE);
    if (Screen::isFramed()) {
        // A landscape surface: a calm backdrop on the sides of the portrait game.
        _impl->Gl(kState, glViewport, 0, 0, Screen::surfaceWidth(), Screen::surfaceHeight());
        _impl->Gl(kState, glClearColor, kBackdrop.x, kBackdrop.y, kBackdrop.z, 1);
        _impl->Gl(kClear, glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _impl->Gl(kState, glScissor, Screen::originX(), 0, _impl->frameWidth, _impl->frameHeight);
        _impl->Gl(kState, glEnable, GL_SCISSOR_TEST);
    }
    _impl->Gl(kState, glViewport, Screen::originX(), 0, _impl->frameWidth, _impl->frameHeight);
    _impl->Gl(kState, glClearColor, 0, 0, 0, 1);
    _impl->Gl(kClear, glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
}

void GlGpuBackend::DoBeginShadowPass(int size, const GpuSceneConstants& constants) {
    Impl& g = *_impl;
    g.EnsureShadowMap(size);
    g.constants = constants;
    g.shadowPass = true;
    _impl->Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, g.shadowFbo);
    _impl->Gl(kState, glViewport, 0, 0, size, size);
    _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
    _impl->Gl(kState, glDepthMask, GL_TRUE);
    _impl->Gl(kClear, glClear, GL_DEPTH_BUFFER_BIT);
}

void GlGpuBackend::DoBeginCameraPass(const Vector4& vp, const GpuClear& clear, const GpuSceneConstants& c) {
    Impl& g = *_impl;
    g.constants = c;
    g.shadowPass = false;
    _impl->Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, 0);
    GLint x = static_cast<GLint>(vp.x) + Screen::originX(), y = static_cast<GLint>(vp.y);
    GLsizei w = static_cast<GLsizei>(vp.z), h = static_cast<GLsizei>(vp.w);
    _impl->Gl(kState, glViewport, x, y, w, h);
    _impl->Gl(kState, glScissor, x, y, w, h);
    _impl->Gl(kState, glEnable, GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (clear.color) {
        _impl->Gl(kState, glClearColor, clear.colorValue.x, clear.colorValue.y, clear.colorValue.z,
                  clear.colorValue.w);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (clear.depth) {
        _impl->Gl(kState, glDepthMask, GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) _impl->Gl(kClear, glClear, bits);
    _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
}

void GlGpuBackend::DoBeginUiPass(int width, int height) {
    Impl& g = *_impl;
    _impl->Gl(kState, glBindFramebuffer, GL_FRAMEBUFFER, 0);
    _impl->Gl(kState, glViewport, Screen::originX(), 0, width, height);
    g.frameWidth = width;
    g.frameHeight = height;
}

void GlGpuBackend::DoSetPipeline(GpuPipeline pipeline) {
    Impl& g = *_impl;
    g.pipeline = pipeline;
    _impl->Gl(kState, glDisable, GL_POLYGON_OFFSET_FILL);
    switch (pipeline) {
        case GpuPipeline::Sky:
            _impl->Gl(kState, glUseProgram, g.skyProgram);
            _impl->Gl(kState, glDisable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthMask, GL_FALSE);
            _impl->Gl(kState, glDisable, GL_BLEND);
            _impl->Gl(kState, glDisable, GL_CULL_FACE);
            g.SetMat(g.skyProgram, "uInvViewProj", glm::inverse(g.constants.projection * g.constants.view));
            g.SetVec3(g.skyProgram, "uCameraPos", g.constants.cameraPosition);
            g.SetVec4(g.skyProgram, "uSkyTop", g.constants.skyTop);
            g.SetVec4(g.skyProgram, "uSkyHorizon", g.constants.skyHorizon);
            g.SetVec4(g.skyProgram, "uSkyBottom", g.constants.skyBottom);
            break;
        case GpuPipeline::ShadowCaster:
            _impl->Gl(kState, glUseProgram, g.flatProgram);
            _impl->Gl(kState, glEnable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthFunc, GL_LEQUAL);
            _impl->Gl(kState, glDepthMask, GL_TRUE);
            _impl->Gl(kState, glDisable, GL_BLEND);
            _impl->Gl(kState, glDisable, GL_CULL_FACE);
            _impl->Gl(kState, glEnable, GL_POLYGON_OFFSET_FILL);
            _impl->Gl(kState, glPolygonOffset, 1.5f, 2.0f);
            g.ApplyMeshConstants(g.flatProgram, 1);
            break;
        case GpuPipeline::Lit:
            _impl->Gl(kState, glUseProgram, g.meshProgram);
            _impl->Gl(kState, glEnable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthFunc, GL_LEQUAL);
            _impl->Gl(kState, glDepthMask, GL_TRUE);
            _impl->Gl(kState, glEnable, GL_BLEND);
            _impl->Gl(kState, glBlendFunc, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            _impl->Gl(kState, glEnable, GL_CULL_FACE);
            _impl->Gl(kState, glCullFace, GL_BACK);
            _impl->Gl(kState, glFrontFace, GL_CCW);
            g.ApplyMeshConstants(g.meshProgram, 0);
            break;
        case GpuPipeline::Outline:
            // Inverted hull: back faces of the pushed-out mesh show around the silhouette.
            _impl->Gl(kState, glUseProgram, g.flatProgram);
            _impl->Gl(kState, glEnable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthFunc, GL_LEQUAL);
            _impl->Gl(kState, glDepthMask, GL_TRUE);
            _impl->Gl(kState, glDisable, GL_BLEND);
            _impl->Gl(kState, glEnable, GL_CULL_FACE);
            _impl->Gl(kState, glCullFace, GL_FRONT);
            g.ApplyMeshConstants(g.flatProgram, 2);
            break;
        case GpuPipeline::Particles:
            _impl->Gl(kState, glUseProgram, g.particleProgram);
            _impl->Gl(kState, glEnable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthFunc, GL_LEQUAL);
            _impl->Gl(kState, glDepthMask, GL_FALSE);
            _impl->Gl(kState, glEnable, GL_BLEND);
            _impl->Gl(kState, glBlendFunc, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            _impl->Gl(kState, glDisable, GL_CULL_FACE);
            g.SetMat(g.particleProgram, "uView", g.constants.view);
            g.SetMat(g.particleProgram, "uProj", g.constants.projection);
            break;
        case GpuPipeline::Ui:
            _impl->Gl(kState, glUseProgram, g.uiProgram);
            _impl->Gl(kState, glDisable, GL_DEPTH_TEST);
            _impl->Gl(kState, glDepthMask, GL_FALSE);
            _impl->Gl(kState, glEnable, GL_BLEND);
            _impl->Gl(kState, glBlendFuncSeparate, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                      GL_ONE_MINUS_SRC_ALPHA);
            _impl->Gl(kState, glDisable, GL_CULL_FACE);
            _impl->Gl(kUniform, glUniform2f, g.U(g.uiProgram, "uScreen"), static_cast<float>(g.frameWidth),
                      static_cast<float>(g.frameHeight));
            _impl->Gl(kUniform, glUniform1i, g.U(g.uiProgram, "uTexture"), 0);
            _impl->Gl(kState, glActiveTexture, GL_TEXTURE0);
            _impl->Gl(kState, glBindTexture, GL_TEXTURE_2D, g.whiteTexture);
            break;
        case GpuPipeline::None:
            break;
    }
}

void GlGpuBackend::DoSetTexture(uint32_t texture) {
    auto it = _impl->textures.find(texture);
    _impl->Gl(kState, glActiveTexture, GL_TEXTURE0);
    _impl->Gl(kState, glBindTexture, GL_TEXTURE_2D,
              it == _impl->textures.end() ? _impl->whiteTexture : it->second.id);
}

void GlGpuBackend::DoSetScissor(const Vector4& clip) {
    if (clip.z < 0) {
        _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
        return;
    }
    _impl->Gl(kState, glEnable, GL_SCISSOR_TEST);
    _impl->Gl(kState, glScissor, static_cast<GLint>(clip.x) + Screen::originX(), static_cast<GLint>(clip.y),
              static_cast<GLsizei>(std::max(0.0f, clip.z)), static_cast<GLsizei>(std::max(0.0f, clip.w)));
}

void GlGpuBackend::DoDrawSky() {
    _impl->Gl(kState, glBindVertexArray, _impl->skyVao);
    _impl->Gl(kDraw, glDrawArrays, GL_TRIANGLES, 0, 3);
}

void GlGpuBackend::DoDrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances) {
    Impl& g = *_impl;
    auto it = g.meshes.find(mesh.id());
    if (it == g.meshes.end()) return;
    const GlMesh& m = it->second;
    GLuint program = g.pipeline == GpuPipeline::Lit ? g.meshProgram : g.flatProgram;
    g.SetVec3(program, "uBoundsMin", m.boundsMin);
    g.SetVec3(program, "uBoundsSize", m.boundsSize);
    _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, g.instanceBuffer);
    _impl->Gl(kBuffer, glBufferData, GL_ARRAY_BUFFER, instances.size_bytes(), instances.data(),
              GL_STREAM_DRAW);
    _impl->Gl(kState, glBindVertexArray, m.vao);
    _impl->Gl(kDraw, glDrawElementsInstanced, GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr,
              static_cast<GLsizei>(instances.size()));
}

void GlGpuBackend::DoDrawParticles(std::span<const GpuParticle> particles) {
    Impl& g = *_impl;
    _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, g.particleBuffer);
    _impl->Gl(kBuffer, glBufferData, GL_ARRAY_BUFFER, particles.size_bytes(), particles.data(),
              GL_STREAM_DRAW);
    _impl->Gl(kState, glBindVertexArray, g.particleVao);
    _impl->Gl(kDraw, glDrawArraysInstanced, GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
}

void GlGpuBackend::DoDrawUi(std::span<const GpuUiVertex> vertices) {
    Impl& g = *_impl;
    int quads = static_cast<int>(vertices.size() / 4);
    _impl->Gl(kState, glBindVertexArray, g.uiVao);
    if (quads > g.uiQuadCapacity) {
        g.uiQuadCapacity = std::max(quads, g.uiQuadCapacity * 2);
        std::vector<uint32_t> idx;
        idx.reserve(static_cast<size_t>(g.uiQuadCapacity) * 6);
        for (uint32_t q = 0; q < static_cast<uint32_t>(g.uiQuadCapacity); ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        _impl->Gl(kState, glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, g.uiIndexBuffer);
        _impl->Gl(kBuffer, glBufferData, GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(),
                  GL_STATIC_DRAW);
    }
    _impl->Gl(kState, glBindBuffer, GL_ARRAY_BUFFER, g.uiBuffer);
    _impl->Gl(kBuffer, glBufferData, GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);
    _impl->Gl(kDraw, glDrawElements, GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
}

void GlGpuBackend::DoEndFrame() {
    _impl->Gl(kState, glBindVertexArray, 0);
    _impl->Gl(kState, glDisable, GL_SCISSOR_TEST);
    _impl->Gl(kState, glDepthMask, GL_TRUE);
}

}  // namespace engine
