#pragma once
// The GL backend's door to the context: every GL call it makes goes through here, counted
// by kind, and state calls that would set what is already set are dropped. In a browser
// each GL call crosses into the WebGL implementation, so the calls saved are time saved.
//
// The cache holds as long as nothing else changes the context's state: the backend is the
// only code that calls GL. It starts unknown, so a new backend on a used context sets
// everything once.
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>

#include "engine/render/GpuBackend.h"

namespace engine {

class GlStateCache {
public:
    explicit GlStateCache(GpuCallCounts& counts) : _counts(&counts) {}

    // Makes one GL call outside the cached state and counts it under its kind.
    template <class F, class... A>
    auto Call(int GpuCallCounts::*kind, F fn, A... args) {
        ++(_counts->*kind);
        return fn(args...);
    }

    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vao);
    void BindArrayBuffer(GLuint buffer);
    void BindUniformBuffer(GLuint buffer);
    void BindUniformRange(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
    void BindFramebuffer(GLuint fbo);
    void BindTexture(GLuint unit, GLuint texture);
    void Viewport(GLint x, GLint y, GLsizei w, GLsizei h);
    void Scissor(GLint x, GLint y, GLsizei w, GLsizei h);
    void Enable(GLenum cap,
                bool on);  // GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_POLYGON_OFFSET_FILL
    void DepthMask(bool on);
    void DepthFunc(GLenum func);
    void BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha);
    void CullFace(GLenum face);
    void FrontFace(GLenum face);
    void PolygonOffset(float factor, float units);
    void ClearColor(float r, float g, float b, float a);

    // Deleting a bound object unbinds it; the cache must know.
    void DeleteTexture(GLuint texture);
    void DeleteFramebuffer(GLuint fbo);

private:
    static constexpr GLuint kUnknown = 0xFFFFFFFFu;
    struct Range {
        GLuint buffer = kUnknown;
        GLintptr offset = -1;
        GLsizeiptr size = -1;
    };
    static constexpr int kCaps = 5;
    static int CapIndex(GLenum cap);
    void State();  // counts one state call that reaches GL

    GpuCallCounts* _counts;
    GLuint _program = kUnknown, _vao = kUnknown, _arrayBuffer = kUnknown, _uniformBuffer = kUnknown;
    GLuint _framebuffer = kUnknown;
    std::array<Range, 2> _uniformRanges{};
    GLuint _activeUnit = kUnknown;
    std::array<GLuint, 2> _textures{kUnknown, kUnknown};
    std::array<GLint, 4> _viewport{-1, -1, -1, -1}, _scissor{-1, -1, -1, -1};
    std::array<int8_t, kCaps> _caps{-1, -1, -1, -1, -1};
    int8_t _depthMask = -1;
    GLenum _depthFunc = 0, _cullFace = 0, _frontFace = 0;
    std::array<GLenum, 4> _blend{};
    std::array<float, 2> _polygonOffset{-1e30f, -1e30f};
    std::array<float, 4> _clearColor{-1, -1, -1, -1};
};

}  // namespace engine
