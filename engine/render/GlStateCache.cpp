/*
 * Mirrors GL state so that a repeated setting costs a comparison instead of a GL call. The setters
 * compare with the remembered value, return on a match, and otherwise store the new value, count
 * it and pass it on. Starting values stand for "unknown". A raw GL call that changes mirrored
 * state makes later comparisons wrong, which is why the delete methods also correct the stored
 * bindings.
 */
#include "engine/render/GlStateCache.h"

namespace engine {

namespace {
constexpr auto kState = &GpuCallCounts::stateChanges;
}

void GlStateCache::State() {
    ++_counts->stateChanges;
}

void GlStateCache::UseProgram(GLuint program) {
    if (_program == program) return;
    _program = program;
    State();
    glUseProgram(program);
}

// The index buffer binding belongs to the vertex array and changes with it, so it is not mirrored
// separately.
void GlStateCache::BindVertexArray(GLuint vao) {
    if (_vao == vao) return;
    _vao = vao;
    State();
    glBindVertexArray(vao);
}

void GlStateCache::BindArrayBuffer(GLuint buffer) {
    if (_arrayBuffer == buffer) return;
    _arrayBuffer = buffer;
    State();
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

void GlStateCache::BindUniformBuffer(GLuint buffer) {
    if (_uniformBuffer == buffer) return;
    _uniformBuffer = buffer;
    State();
    glBindBuffer(GL_UNIFORM_BUFFER, buffer);
}

void GlStateCache::BindUniformRange(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size) {
    // Throws for an index beyond the mirrored binding points, before any state changes.
    Range& r = _uniformRanges.at(index);
    if (r.buffer == buffer && r.offset == offset && r.size == size) return;
    r = {buffer, offset, size};
    _uniformBuffer = buffer;  // a range binding binds the generic point too
    State();
    glBindBufferRange(GL_UNIFORM_BUFFER, index, buffer, offset, size);
}

void GlStateCache::BindFramebuffer(GLuint fbo) {
    if (_framebuffer == fbo) return;
    _framebuffer = fbo;
    State();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void GlStateCache::BindTexture(GLuint unit, GLuint texture) {
    // On a match the active unit is not switched, so it may still be a different unit after this
    // call. A real change counts one or two state calls.
    if (_textures.at(unit) == texture) return;
    if (_activeUnit != unit) {
        _activeUnit = unit;
        State();
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    _textures[unit] = texture;
    State();
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GlStateCache::Viewport(GLint x, GLint y, GLsizei w, GLsizei h) {
    const std::array<GLint, 4> v{x, y, w, h};
    if (_viewport == v) return;
    _viewport = v;
    State();
    glViewport(x, y, w, h);
}

void GlStateCache::Scissor(GLint x, GLint y, GLsizei w, GLsizei h) {
    const std::array<GLint, 4> v{x, y, w, h};
    if (_scissor == v) return;
    _scissor = v;
    State();
    glScissor(x, y, w, h);
}

// The default slot belongs to polygon offset alone. Another capability needs its own case and a
// larger kCaps; otherwise the two would share one remembered value and drop each other's calls.
int GlStateCache::CapIndex(GLenum cap) {
    switch (cap) {
        case GL_BLEND:
            return 0;
        case GL_CULL_FACE:
            return 1;
        case GL_DEPTH_TEST:
            return 2;
        case GL_SCISSOR_TEST:
            return 3;
        default:
            return 4;  // GL_POLYGON_OFFSET_FILL
    }
}

void GlStateCache::Enable(GLenum cap, bool on) {
    // Three values: -1 unknown, 0 off, 1 on. Since -1 equals neither bool, the first call gets
    // through.
    int8_t& known = _caps[CapIndex(cap)];
    if (known == static_cast<int8_t>(on)) return;
    known = static_cast<int8_t>(on);
    State();
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

void GlStateCache::DepthMask(bool on) {
    if (_depthMask == static_cast<int8_t>(on)) return;
    _depthMask = static_cast<int8_t>(on);
    State();
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

// The starting 0 is not a GL comparison function, so the first valid one is sent.
void GlStateCache::DepthFunc(GLenum func) {
    if (_depthFunc == func) return;
    _depthFunc = func;
    State();
    glDepthFunc(func);
}

void GlStateCache::BlendFunc(GLenum srcRgb, GLenum dstRgb, GLenum srcAlpha, GLenum dstAlpha) {
    const std::array<GLenum, 4> b{srcRgb, dstRgb, srcAlpha, dstAlpha};
    if (_blend == b) return;
    _blend = b;
    State();
    glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
}

void GlStateCache::CullFace(GLenum face) {
    if (_cullFace == face) return;
    _cullFace = face;
    State();
    glCullFace(face);
}

void GlStateCache::FrontFace(GLenum face) {
    if (_frontFace == face) return;
    _frontFace = face;
    State();
    glFrontFace(face);
}

// Floats are compared exactly, so even a rounding difference sends the pair again.
void GlStateCache::PolygonOffset(float factor, float units) {
    const std::array<float, 2> p{factor, units};
    if (_polygonOffset == p) return;
    _polygonOffset = p;
    State();
    glPolygonOffset(factor, units);
}

void GlStateCache::ClearColor(float r, float g, float b, float a) {
    const std::array<float, 4> c{r, g, b, a};
    if (_clearColor == c) return;
    _clearColor = c;
    State();
    glClearColor(r, g, b, a);
}

// GL may hand out a deleted name again. If 7 stayed remembered here, a new texture named 7 would
// seem bound already and its bind would be dropped.
void GlStateCache::DeleteTexture(GLuint texture) {
    for (GLuint& t : _textures)
        if (t == texture) t = 0;
    Call(kState, glDeleteTextures, 1, &texture);
}

void GlStateCache::DeleteFramebuffer(GLuint fbo) {
    // GL falls back to framebuffer 0, the default one, when the bound one is deleted.
    if (_framebuffer == fbo) _framebuffer = 0;
    Call(kState, glDeleteFramebuffers, 1, &fbo);
}

}  // namespace engine
