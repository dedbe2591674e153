/*
 * Draws frames with OpenGL ES 3 by recording them first and playing them back at the end.
 * Beginning a frame empties the lists; the pass, state and draw calls then append Commands, and
 * with them uniform blocks, particles and UI vertices; ending it uploads that data and runs the
 * commands in order. Commands point into the lists by offset or index, never by address, so the
 * lists may grow while recording. Mesh and texture uploads happen at once instead, through the
 * same GlStateCache that playback uses. Programs and fixed buffers are built once, before the
 * first frame.
 */
#include "engine/render/GlGpuBackend.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <span>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/GlMeshStore.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlStateCache.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

// The sides of a landscape surface: a dark slate that keeps the eye on the game.
constexpr Vector3 kBackdrop{0.105f, 0.13f, 0.18f};

// Pointers to the counters in GpuCallCounts; the first argument of gl.Call picks which one a GL
// call is counted under.
constexpr auto kBuffer = &GpuCallCounts::bufferUploads;
constexpr auto kTexture = &GpuCallCounts::textureUploads;
constexpr auto kDraw = &GpuCallCounts::drawCalls;
constexpr auto kClear = &GpuCallCounts::clears;
constexpr auto kState = &GpuCallCounts::stateChanges;
constexpr auto kQuery = &GpuCallCounts::queries;

// Uniform block binding points and texture units, fixed when the programs are linked.
constexpr GLuint kPassBinding = 0, kDrawBinding = 1;
// Separate units, so changing UI textures or uploading one leaves the shadow map bound.
constexpr GLuint kUiTextureUnit = 0, kShadowUnit = 1;

// Instances one mesh draw carries at most; a larger batch takes several draws. 128 keeps
// the Draw block under the 16 KB every GLES 3 device offers.
constexpr int kMaxInstancesPerDraw = 128;

// The Pass block of GlShaders.h, std140: vec4 and mat4 members only, no padding.
struct PassBlock {
    // The defaults matter: a pass that has no use for a member leaves it at these values.
    Matrix4 view{1}, projection{1}, lightViewProjection{1}, inverseViewProjection{1};
    Vector4 cameraPosition{0}, lightDirection{0}, lightColor{0};
    Vector4 ambientSky{0}, ambientEquator{0}, ambientGround{0};
    Vector4 skyTop{0}, skyHorizon{0}, skyBottom{0};
    Vector4 shadow{0};  // x: strength, y: one texel of the shadow map
    Vector4 screen{1};  // xy: UI pass size in pixels
};
// AppendPass copies the struct byte for byte, so its size must be exactly 4 * 64 + 11 * 16 = 432
// bytes. Members swapped in order would still pass this check.
static_assert(sizeof(PassBlock) == 4 * 64 + 11 * 16);

// The head of the Draw block; the instances follow as GpuMeshInstance, the block's Instance.
struct DrawHeader {
    // Stored as four-component vectors because std140 would align three-component ones to 16 bytes
    // anyway; DoDrawMesh sets w to 0.
    Vector4 boundsMin, boundsSize;
};
// AppendDraw writes the instances right behind the header, at byte 32. A full draw of 128
// instances takes 32 + 128 * 112 = 14368 bytes.
static_assert(sizeof(DrawHeader) == 32 && sizeof(GpuMeshInstance) == 112);

// Fills what the shadow and camera passes share. The shadow and screen members keep their
// defaults; DoBeginCameraPass sets shadow afterwards.
PassBlock MakePassBlock(const GpuSceneConstants& c) {
    PassBlock b;
    b.view = c.view;
    b.projection = c.projection;
    b.lightViewProjection = c.lightViewProjection;
    // Takes a clip-space point back to the world. Worked out once per pass here, so no shader has
    // to invert a matrix.
    b.inverseViewProjection = glm::inverse(c.projection * c.view);
    b.cameraPosition = Vector4(c.cameraPosition, 0);
    b.lightDirection = Vector4(c.lightDirection, 0);
    b.lightColor = c.lightColor;
    b.ambientSky = c.ambientSky;
    b.ambientEquator = c.ambientEquator;
    b.ambientGround = c.ambientGround;
    b.skyTop = c.skyTop;
    b.skyHorizon = c.skyHorizon;
    b.skyBottom = c.skyBottom;
    return b;
}

// A shader body without its version line, defines or precision; Compile puts those in front.
struct ShaderSource {
    const char* body;
    bool readsPass;  // gets the Pass block
};

// Returns a shader the caller must delete, or 0 with the driver's log in error.
GLuint Compile(GLenum type, const std::string& defines, ShaderSource source, std::string& error) {
    // GLSL ES wants the version directive before anything else, so the defines follow it. Fragment
    // shaders have no default float precision, hence the last line.
    const std::string header = "#version 300 es\n" + defines + "precision highp float;\n";
    const char* parts[] = {header.c_str(), source.readsPass ? shaders::kPassBlock : "", source.body};
    GLuint s = glCreateShader(type);
    // With null for the lengths, GL reads each of the three parts up to its terminating zero.
    glShaderSource(s, 3, parts, nullptr);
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

// Links a program and fixes its block bindings and sampler units for good.
GLuint Link(ShaderSource vs, ShaderSource fs, const std::string& defines, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, defines, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, defines, fs, error);
    // No program holds the vertex shader yet, so it has to be deleted here or it would leak.
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes away with its program, so this holds
    // for both a good and a failed link.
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
    // GLSL ES 3.00 cannot state a block's binding in the source, so it is set here. A program that
    // does not use the block reports an invalid index and is left alone.
    if (GLuint pass = glGetUniformBlockIndex(p, "Pass"); pass != GL_INVALID_INDEX)
        glUniformBlockBinding(p, pass, kPassBinding);
    if (GLuint draw = glGetUniformBlockIndex(p, "Draw"); draw != GL_INVALID_INDEX)
        glUniformBlockBinding(p, draw, kDrawBinding);
    // glUniform1i writes to the program in use, so it must be bound first. The value stays with
    // the program, so playback never sets sampler units again. A location of -1 means the program
    // has no such sampler.
    glUseProgram(p);
    if (GLint shadowMap = glGetUniformLocation(p, "uShadowMap"); shadowMap >= 0)
        glUniform1i(shadowMap, kShadowUnit);
    if (GLint texture = glGetUniformLocation(p, "uTexture"); texture >= 0)
        glUniform1i(texture, kUiTextureUnit);
    glUseProgram(0);
    return p;
}

// Bytes a block of the program needs bound (WebGL refuses to draw with less).
GLint BlockSize(GLuint program, const char* block) {
    GLint size = 0;
    // The block must exist in the program: with an invalid index the query fails and size stays 0.
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, block), GL_UNIFORM_BLOCK_DATA_SIZE,
                              &size);
    return size;
}

// The GL side of an engine texture; id stays 0 until its first upload.
struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0, channels = 0;
};

// One recorded step of the frame. The frame is recorded first and played at its end, so
// all its uniforms, particles and UI vertices go up in one upload each.
struct Command {
    // Frame and the three passes choose the target and viewport. The other kinds work with
    // whatever state the commands before them left, so their order must be kept.
    enum Kind : uint8_t {
        Frame,
        ShadowPass,
        CameraPass,
        UiPass,
        Pipeline,
        Texture,
        Scissor,
        Sky,
        Mesh,
        Particles,
        Ui
    };
    Kind kind;
    GpuPipeline pipeline = GpuPipeline::None;
    GLuint object = 0;            // texture
    GLsizei count = 0;            // indices (mesh), particles or quads
    GLsizei instances = 0;        // mesh instances
    GLsizei first = 0;            // first index, particle or quad in its buffer
    // An offset stays right when the uniforms vector moves its storage while growing; a pointer
    // would not.
    GLintptr uniforms = 0;        // offset of the pass or draw block
    std::array<GLint, 4> rect{};  // viewport or scissor, surface pixels; width < 0: no scissor
    // The clear flags belong to CameraPass and framed to Frame; other kinds leave them false.
    bool clearColor = false, clearDepth = false, framed = false;
    Vector4 clearValue{0};
};

}  // namespace

struct GlGpuBackend::Impl {
    explicit Impl(GpuCallCounts& counts) : gl(counts), meshStore(gl) {}

    // Must stay declared before meshStore, which is constructed from it: members are initialised
    // in declaration order.
    GlStateCache gl;
    GlMeshStore meshStore;
    GLuint litProgram = 0, casterProgram = 0, outlineProgram = 0, skyProgram = 0, particleProgram = 0,
           uiProgram = 0;
    GLuint uniformBuffer = 0;
    GLuint particleVao = 0, particleBuffer = 0;
    GLuint uiVao = 0, uiBuffer = 0, uiIndexBuffer = 0;
    // Has no attributes enabled: the sky is drawn as three vertices without any buffer.
    GLuint skyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    // Side of the shadow map in texels, 0 until the first shadow pass; DoBeginCameraPass derives
    // the texel size from it.
    int shadowSize = 0;
    GLuint whiteTexture = 0;
    // Keyed by the engine's texture id, which is not the GL name held in the value.
    std::unordered_map<uint32_t, GlTexture> textures;
    // Create replaces these with the values of the device and of the linked programs, before any
    // block is reserved.
    GLint uniformAlignment = 256, passBlockSize = 0, drawBlockSize = 0;
    int instancesPerDraw = kMaxInstancesPerDraw;
    int uiQuadCapacity = 0;
    GLsizei particleAttribFirst = 0;  // the particle the instanced attributes start at

    // The frame being recorded.
    std::vector<Command> commands;
    std::vector<uint8_t> uniforms;  // pass and draw blocks, each at an aligned offset
    size_t uniformsEnd = 0;         // bytes the bound ranges reach
    std::vector<GpuParticle> particles;
    std::vector<GpuUiVertex> uiVertices;

    // Room for a block of bytes at the next aligned offset, which it returns; the range
    // bound there later is rangeSize bytes.
    size_t ReserveUniforms(size_t bytes, GLint rangeSize) {
        // Rounds up to the alignment GL demands for a bound range. With 432 bytes used and an
        // alignment of 256: (432 + 255) / 256 = 2, so the block starts at 512.
        const size_t offset = (uniforms.size() + uniformAlignment - 1) / uniformAlignment * uniformAlignment;
        uniforms.resize(offset + bytes);
        // A range may reach far beyond its data. A one-instance draw at 512 holds 144 bytes but
        // may bind 14368, up to 14880; a pass block that follows at 768 ends at 1200. The maximum
        // keeps 14880. Such overlap does no harm, as a draw reads only the instances it was given.
        uniformsEnd = std::max(uniformsEnd, offset + static_cast<size_t>(rangeSize));
        return offset;
    }
    GLintptr AppendPass(const PassBlock& block) {
        const size_t offset = ReserveUniforms(sizeof block, passBlockSize);
        std::memcpy(uniforms.data() + offset, &block, sizeof block);
        return static_cast<GLintptr>(offset);
    }
    // The span may hold at most instancesPerDraw items, or the data would run past the bound
    // range; DoDrawMesh cuts larger batches before calling.
    GLintptr AppendDraw(const DrawHeader& header, std::span<const GpuMeshInstance> instances) {
        const size_t offset = ReserveUniforms(sizeof header + instances.size_bytes(), drawBlockSize);
        std::memcpy(uniforms.data() + offset, &header, sizeof header);
        // The data pointer is fetched after ReserveUniforms, whose resize may have moved the
        // storage.
        std::memcpy(uniforms.data() + offset + sizeof header, instances.data(), instances.size_bytes());
        return static_cast<GLintptr>(offset);
    }

    // Runs during recording, not playback, so the new size is known to the camera passes recorded
    // after it. A call with the current size does nothing; another size replaces both texture and
    // framebuffer.
    void EnsureShadowMap(int size) {
        if (size == shadowSize && shadowFbo) return;
        if (shadowTexture) gl.DeleteTexture(shadowTexture);
        if (shadowFbo) gl.DeleteFramebuffer(shadowFbo);
        shadowSize = size;
        gl.Call(kState, glGenTextures, 1, &shadowTexture);
        gl.BindTexture(kShadowUnit, shadowTexture);
        // The null pointer reserves storage only; the clear at the start of the shadow pass gives
        // it its contents.
        gl.Call(kTexture, glTexImage2D, GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0,
                GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The default minifying filter expects mipmaps, which this texture lacks. Together with
        // the comparison mode below, linear filtering can blend neighbouring comparison results
        // and so soften shadow edges.
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now returns a comparison instead of a depth: 1 where the reference is at most
        // the stored depth, meaning nothing nearer to the light was drawn there.
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        gl.Call(kState, glGenFramebuffers, 1, &shadowFbo);
        gl.BindFramebuffer(shadowFbo);
        gl.Call(kState, glFramebufferTexture2D, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                shadowTexture, 0);
        GLenum none = GL_NONE;
        // The framebuffer has a depth attachment only, so colour writes and reads are switched off
        // for it.
        gl.Call(kState, glDrawBuffers, 1, &none);
        gl.Call(kState, glReadBuffer, GL_NONE);
    }

    // Keeps one index buffer long enough for every quad of the frame. The pattern never changes,
    // so it is uploaded again only when it has to grow.
    void EnsureUiIndices(int quads) {
        if (quads <= uiQuadCapacity) return;
        // At least doubles, so slowly rising counts do not upload each frame: a capacity of 100
        // asked for 120 becomes 200, while 500 would give 500.
        uiQuadCapacity = std::max(quads, uiQuadCapacity * 2);
        std::vector<uint32_t> idx;
        idx.reserve(static_cast<size_t>(uiQuadCapacity) * 6);
        // Quad q owns vertices 4q to 4q + 3 and splits along the diagonal from its first to its
        // third corner. Quad 2 gives 8, 9, 10 and 8, 10, 11.
        for (uint32_t q = 0; q < static_cast<uint32_t>(uiQuadCapacity); ++q)
            idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
        gl.BindVertexArray(uiVao);  // the index buffer binding belongs to the vertex array
        gl.Call(kState, glBindBuffer, GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer);
        gl.Call(kBuffer, glBufferData, GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
    }

    // Must run before any command is played, since the draws refer to this frame's offsets. Empty
    // lists are skipped, so a buffer no draw uses keeps its old contents.
    void UploadFrameData() {
        if (!uniforms.empty()) {
            uniforms.resize(uniformsEnd);  // the last range is bound whole
            gl.BindUniformBuffer(uniformBuffer);
            // Replacing the whole store, rather than writing into it, lets the driver hand out
            // fresh memory while the GPU still reads the last frame's data.
            gl.Call(kBuffer, glBufferData, GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(uniforms.size()),
                    uniforms.data(), GL_STREAM_DRAW);
        }
        if (!particles.empty()) {
            gl.BindArrayBuffer(particleBuffer);
            gl.Call(kBuffer, glBufferData, GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(particles.size() * sizeof(GpuParticle)), particles.data(),
                    GL_STREAM_DRAW);
        }
        if (!uiVertices.empty()) {
            // Counts the quads of all UI draws together, because they share one vertex buffer and
            // index straight into it.
            EnsureUiIndices(static_cast<int>(uiVertices.size() / 4));
            gl.BindArrayBuffer(uiBuffer);
            gl.Call(kBuffer, glBufferData, GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(uiVertices.size() * sizeof(GpuUiVertex)), uiVertices.data(),
                    GL_STREAM_DRAW);
        }
    }

    // GLES 3.0 has no draw call with a first instance, so a later batch is reached by moving the
    // attribute pointers. A batch behind 300 particles starts at 300 * sizeof(GpuParticle). The
    // particle vertex array must already be bound; it remembers the pointers, so an unchanged
    // start needs no calls, even in the next frame.
    void PointParticleAttributes(GLsizei first) {
        if (first == particleAttribFirst) return;
        particleAttribFirst = first;
        // glVertexAttribPointer takes its source from the array buffer bound at the time of the
        // call.
        gl.BindArrayBuffer(particleBuffer);
        const GLsizei ps = sizeof(GpuParticle);
        const size_t base = static_cast<size_t>(first) * sizeof(GpuParticle);
        gl.Call(kState, glVertexAttribPointer, 0, 4, GL_FLOAT, GL_FALSE, ps,
                reinterpret_cast<void*>(base + offsetof(GpuParticle, positionSize)));
        gl.Call(kState, glVertexAttribPointer, 1, 4, GL_FLOAT, GL_FALSE, ps,
                reinterpret_cast<void*>(base + offsetof(GpuParticle, color)));
        gl.Call(kState, glVertexAttribPointer, 2, 1, GL_FLOAT, GL_FALSE, ps,
                reinterpret_cast<void*>(base + offsetof(GpuParticle, softness)));
    }

    void ApplyPipeline(GpuPipeline pipeline);
    void Play(const Command& c);
};

// Each case sets the state its own draws depend on, because any other pipeline may have run
// before. State that has no effect is left out, such as the depth function when the depth test is
// off.
void GlGpuBackend::Impl::ApplyPipeline(GpuPipeline pipeline) {
    if (pipeline == GpuPipeline::None) return;
    // Set ahead of the switch, so the pipelines that need no offset also turn off one left on.
    gl.Enable(GL_POLYGON_OFFSET_FILL,
              pipeline == GpuPipeline::ShadowCaster || pipeline == GpuPipeline::OutlineHidden);
    switch (pipeline) {
        case GpuPipeline::Sky:
            gl.UseProgram(skyProgram);
            // The sky ignores depth and overwrites colour, so it has to be recorded before the
            // meshes of its camera; leaving depth untouched lets them all draw over it.
            gl.Enable(GL_DEPTH_TEST, false);
            gl.DepthMask(false);
            gl.Enable(GL_BLEND, false);
            gl.Enable(GL_CULL_FACE, false);
            break;
        case GpuPipeline::ShadowCaster:
            gl.UseProgram(casterProgram);
            gl.Enable(GL_DEPTH_TEST, true);
            gl.DepthFunc(GL_LEQUAL);
            gl.DepthMask(true);
            gl.Enable(GL_BLEND, false);
            // Both sides of a surface cast, so open or thin meshes leave no holes in their shadow.
            gl.Enable(GL_CULL_FACE, false);
            // Pushes the stored depth away from the light, more on steep slopes, so that a lit
            // surface does not shadow itself in speckles.
            gl.PolygonOffset(1.5f, 2.0f);
            break;
        case GpuPipeline::Lit:
            gl.UseProgram(litProgram);
            gl.Enable(GL_DEPTH_TEST, true);
            gl.DepthFunc(GL_LEQUAL);
            gl.DepthMask(true);
            gl.Enable(GL_BLEND, true);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.Enable(GL_CULL_FACE, true);
            gl.CullFace(GL_BACK);
            // No other pipeline sets the winding; the outline ones rely on this value, which is
            // also GL's default.
            gl.FrontFace(GL_CCW);
            // Bound by its current name at playback, since EnsureShadowMap may have made a new
            // texture during recording.
            gl.BindTexture(kShadowUnit, shadowTexture);
            break;
        case GpuPipeline::Outline:
            // Inverted hull: back faces of the pushed-out mesh show around the silhouette.
            gl.UseProgram(outlineProgram);
            gl.Enable(GL_DEPTH_TEST, true);
            gl.DepthFunc(GL_LEQUAL);
            gl.DepthMask(true);
            gl.Enable(GL_BLEND, false);
            gl.Enable(GL_CULL_FACE, true);
            gl.CullFace(GL_FRONT);
            break;
        case GpuPipeline::OutlineHidden:
            // Front faces that lose the depth test: only where something nearer covers
            // the object. Pulled a little nearer, so its own visible faces, drawn by
            // another program, never lose it.
            gl.UseProgram(outlineProgram);
            gl.Enable(GL_DEPTH_TEST, true);
            gl.DepthFunc(GL_GREATER);
            gl.PolygonOffset(-1.0f, -8.0f);
            // The passing faces lie behind what is already drawn. Writing them would replace the
            // nearer depth and let later objects show through the cover.
            gl.DepthMask(false);
            gl.Enable(GL_BLEND, true);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.Enable(GL_CULL_FACE, true);
            gl.CullFace(GL_BACK);
            break;
        case GpuPipeline::Particles:
            gl.UseProgram(particleProgram);
            gl.Enable(GL_DEPTH_TEST, true);
            gl.DepthFunc(GL_LEQUAL);
            // Particles are hidden by solid objects but write no depth, so overlapping ones blend
            // instead of cutting each other out.
            gl.DepthMask(false);
            gl.Enable(GL_BLEND, true);
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            gl.Enable(GL_CULL_FACE, false);
            break;
        case GpuPipeline::Ui:
            gl.UseProgram(uiProgram);
            gl.Enable(GL_DEPTH_TEST, false);
            gl.DepthMask(false);
            gl.Enable(GL_BLEND, true);
            // Source alpha is added whole, which keeps an opaque surface opaque: 0.5 over 1 gives
            // 0.5 + 1 * 0.5 = 1.
            gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            gl.Enable(GL_CULL_FACE, false);
            // The unit may still hold a texture from an earlier draw or upload; white is the start
            // for quads recorded before any texture is set.
            gl.BindTexture(kUiTextureUnit, whiteTexture);
            break;
        case GpuPipeline::None:
            break;
    }
}

void GlGpuBackend::Impl::Play(const Command& c) {
    const auto& r = c.rect;
    switch (c.kind) {
        case Command::Frame:
            gl.BindFramebuffer(0);
            // glClear obeys the scissor and the depth mask, and the last frame may have left
            // either one restricting it.
            gl.Enable(GL_SCISSOR_TEST, false);
            gl.DepthMask(true);
            if (c.framed) {
                // A landscape surface: a calm backdrop on the sides of the portrait game.
                gl.Viewport(0, 0, Screen::surfaceWidth(), Screen::surfaceHeight());
                gl.ClearColor(kBackdrop.x, kBackdrop.y, kBackdrop.z, 1);
                gl.Call(kClear, glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                // A viewport does not limit glClear, so the scissor confines the second clear to
                // the game's area and the backdrop stays visible beside it.
                gl.Scissor(r[0], r[1], r[2], r[3]);
                gl.Enable(GL_SCISSOR_TEST, true);
            }
            gl.Viewport(r[0], r[1], r[2], r[3]);
            gl.ClearColor(0, 0, 0, 1);
            gl.Call(kClear, glClear, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            gl.Enable(GL_SCISSOR_TEST, false);
            break;
        case Command::ShadowPass:
            gl.BindFramebuffer(shadowFbo);
            gl.Viewport(0, 0, r[2], r[3]);
            gl.Enable(GL_SCISSOR_TEST, false);
            gl.DepthMask(true);
            gl.Call(kClear, glClear, GL_DEPTH_BUFFER_BIT);
            // Stays bound for all draws of the pass, until the next pass binds its own block.
            gl.BindUniformRange(kPassBinding, uniformBuffer, c.uniforms, passBlockSize);
            break;
        case Command::CameraPass: {
            gl.BindFramebuffer(0);
            gl.Viewport(r[0], r[1], r[2], r[3]);
            // Confines the clears to this camera's rectangle, so several cameras can share the
            // surface without wiping each other's picture.
            gl.Scissor(r[0], r[1], r[2], r[3]);
            gl.Enable(GL_SCISSOR_TEST, true);
            // Gathers both kinds into a single clear. A camera that asks for neither draws over
            // what is already there.
            GLbitfield bits = 0;
            if (c.clearColor) {
                gl.ClearColor(c.clearValue.x, c.clearValue.y, c.clearValue.z, c.clearValue.w);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (c.clearDepth) {
                // Particles or UI drawn earlier may have turned depth writes off, and then the
                // depth clear would do nothing.
                gl.DepthMask(true);
                bits |= GL_DEPTH_BUFFER_BIT;
            }
            if (bits) gl.Call(kClear, glClear, bits);
            gl.Enable(GL_SCISSOR_TEST, false);
            gl.BindUniformRange(kPassBinding, uniformBuffer, c.uniforms, passBlockSize);
            break;
        }
        case Command::UiPass:
            // Clears nothing: the UI goes on top of what the cameras drew.
            gl.BindFramebuffer(0);
            gl.Viewport(r[0], r[1], r[2], r[3]);
            gl.BindUniformRange(kPassBinding, uniformBuffer, c.uniforms, passBlockSize);
            break;
        case Command::Pipeline:
            ApplyPipeline(c.pipeline);
            break;
        case Command::Texture:
            gl.BindTexture(kUiTextureUnit, c.object);
            break;
        case Command::Scissor:
            // A negative width is the mark DoSetScissor records for no clipping; glScissor itself
            // would reject it.
            if (r[2] < 0) {
                gl.Enable(GL_SCISSOR_TEST, false);
                break;
            }
            gl.Enable(GL_SCISSOR_TEST, true);
            gl.Scissor(r[0], r[1], r[2], r[3]);
            break;
        case Command::Sky:
            gl.BindVertexArray(skyVao);
            gl.Call(kDraw, glDrawArrays, GL_TRIANGLES, 0, 3);
            break;
        case Command::Mesh:
            // All meshes share one vertex array and are told apart by their index range. The draw
            // passes no base vertex, so the stored indices must already count from the start of
            // the shared vertices.
            gl.BindVertexArray(meshStore.vertexArray());
            // The full block size is bound even for a single instance, as the program requires;
            // ReserveUniforms made sure the buffer reaches that far.
            gl.BindUniformRange(kDrawBinding, uniformBuffer, c.uniforms, drawBlockSize);
            gl.Call(kDraw, glDrawElementsInstanced, GL_TRIANGLES, c.count, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(c.first) * sizeof(uint32_t)), c.instances);
            break;
        case Command::Particles:
            gl.BindVertexArray(particleVao);
            // Needs the vertex array bound just above, since that is where the pointers are
            // stored.
            PointParticleAttributes(c.first);
            // Four strip vertices form one particle's quad, and each particle is one instance.
            gl.Call(kDraw, glDrawArraysInstanced, GL_TRIANGLE_STRIP, 0, 4, c.count);
            break;
        case Command::Ui:
            gl.BindVertexArray(uiVao);
            // Counts quads, at six 32-bit indices each: a draw starting at quad 10 begins at byte
            // 10 * 6 * 4 = 240.
            gl.Call(kDraw, glDrawElements, GL_TRIANGLES, c.count * 6, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<size_t>(c.first) * 6 * sizeof(uint32_t)));
            break;
    }
}

GlGpuBackend::GlGpuBackend() : _impl(std::make_unique<Impl>(currentCallCounts())) {}

// Needs a current GL context. Returns null with the reason in error if any program fails; the
// destructor then runs on the half-built object, where unused names are 0 and the mesh store has
// not had its Create call.
std::unique_ptr<GlGpuBackend> GlGpuBackend::Create(std::string& error) {
    std::unique_ptr<GlGpuBackend> b(new GlGpuBackend());
    Impl& g = *b->_impl;
    // The least GLES 3 allows, and the value that stands if the query writes nothing.
    GLint maxBlock = 16384;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maxBlock);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &g.uniformAlignment);
    // std140 data needs 16-byte alignment; this also keeps ReserveUniforms from dividing by zero.
    g.uniformAlignment = std::max(g.uniformAlignment, 16);
    // As many instances as fit behind the header. With 16384 bytes that is (16384 - 32) / 112 =
    // 146, cut to 128.
    g.instancesPerDraw = std::clamp(
        static_cast<int>((maxBlock - sizeof(DrawHeader)) / sizeof(GpuMeshInstance)), 1, kMaxInstancesPerDraw);
    // The shader's array gets the same length DoDrawMesh cuts its batches to, so the two cannot
    // drift apart.
    const std::string instances = "#define MAX_INSTANCES " + std::to_string(g.instancesPerDraw) + "\n";
    const ShaderSource meshVertex{shaders::kMeshVertex, true}, flat{shaders::kFlatFragment, false};
    // The three mesh programs share one vertex source, told apart by MODE. Each link waits for the
    // one before, so error keeps the first failure and a non-zero uiProgram at the end means that
    // all linked.
    g.litProgram = Link(meshVertex, {shaders::kLitFragment, true}, instances + "#define MODE 0\n", error);
    if (g.litProgram) g.casterProgram = Link(meshVertex, flat, instances + "#define MODE 1\n", error);
    if (g.casterProgram) g.outlineProgram = Link(meshVertex, flat, instances + "#define MODE 2\n", error);
    if (g.outlineProgram)
        g.skyProgram = Link({shaders::kSkyVertex, false}, {shaders::kSkyFragment, true}, "", error);
    if (g.skyProgram)
        g.particleProgram =
            Link({shaders::kParticleVertex, true}, {shaders::kParticleFragment, false}, "", error);
    if (g.particleProgram)
        g.uiProgram = Link({shaders::kUiVertex, true}, {shaders::kUiFragment, false}, "", error);
    if (!g.uiProgram) return nullptr;
    // Never less than the struct, since AppendPass copies all of it whatever the driver reports.
    g.passBlockSize = std::max<GLint>(BlockSize(g.litProgram, "Pass"), sizeof(PassBlock));
    // Asking one program is enough: the caster and outline programs use the same vertex source
    // with the same MAX_INSTANCES.
    g.drawBlockSize = BlockSize(g.litProgram, "Draw");

    g.meshStore.Create();
    glGenBuffers(1, &g.uniformBuffer);
    glGenVertexArrays(1, &g.skyVao);

    glGenVertexArrays(1, &g.particleVao);
    glGenBuffers(1, &g.particleBuffer);
    glBindVertexArray(g.particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.particleBuffer);
    const GLsizei ps = sizeof(GpuParticle);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, ps,
                          reinterpret_cast<void*>(offsetof(GpuParticle, positionSize)));
    // A divisor of 1 advances the attribute once per instance, so all four corners of a quad read
    // the same particle.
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
    // Recorded in the vertex array, unlike the array buffer binding, which only counts while the
    // pointers are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIndexBuffer);
    const GLsizei us = sizeof(GpuUiVertex);
    struct Attr {
        GLint size;
        size_t offset;
    };
    // A row's place is its attribute location, so the order must match the UI vertex shader. The
    // loop below counts the rows by hand and has to grow with them.
    const Attr uiAttrs[] = {{2, offsetof(GpuUiVertex, position)}, {2, offsetof(GpuUiVertex, local)},
                            {2, offsetof(GpuUiVertex, uv)},       {2, offsetof(GpuUiVertex, size)},
                            {4, offsetof(GpuUiVertex, color)},    {4, offsetof(GpuUiVertex, shape)},
                            {2, offsetof(GpuUiVertex, fill)}};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, uiAttrs[i].size, GL_FLOAT, GL_FALSE, us,
                              reinterpret_cast<void*>(uiAttrs[i].offset));
    }
    // Keeps later index buffer bindings from changing the UI vertex array by accident.
    glBindVertexArray(0);

    // Used for UI quads with no texture or an unknown one. A single texel is already a full mipmap
    // chain, so it can be sampled without setting filters.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &g.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, g.whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return b;
}

// The GL context must still be current. After a failed Create many names are 0; GL ignores those
// when deleting buffers and vertex arrays.
GlGpuBackend::~GlGpuBackend() {
    Impl& g = *_impl;
    g.meshStore.Destroy();
    for (auto& [id, t] : g.textures) glDeleteTextures(1, &t.id);
    GLuint programs[] = {g.litProgram, g.casterProgram,   g.outlineProgram,
                         g.skyProgram, g.particleProgram, g.uiProgram};
    for (GLuint p : programs)
        if (p) glDeleteProgram(p);
    GLuint buffers[] = {g.uniformBuffer, g.particleBuffer, g.uiBuffer, g.uiIndexBuffer};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {g.particleVao, g.uiVao, g.skyVao};
    glDeleteVertexArrays(3, vaos);
    if (g.shadowTexture) glDeleteTextures(1, &g.shadowTexture);
    if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
    if (g.whiteTexture) glDeleteTextures(1, &g.whiteTexture);
}

// Static geometry: uploaded when a mesh is new or its version changed, never per frame.
void GlGpuBackend::UploadMesh(const Mesh& mesh) {
    _impl->meshStore.Upload(mesh);
}

void GlGpuBackend::ReleaseMesh(uint32_t meshId) {
    _impl->meshStore.Release(meshId);
}

void GlGpuBackend::UploadTexture(uint32_t textureId, const ui::UiTexture& tex) {
    // The cast comes first so that the product is computed in size_t and large sizes do not
    // overflow int.
    if (tex.width <= 0 || tex.height <= 0 || (tex.channels != 1 && tex.channels != 4) ||
        tex.pixels.size() < static_cast<size_t>(tex.width) * tex.height * tex.channels)
        return;  // malformed: nothing uploaded, the quads using it draw nothing
    GlStateCache& gl = _impl->gl;
    // A new id gets an empty entry here. A known one keeps its GL name and only has its picture
    // replaced, so the size may change between uploads.
    GlTexture& t = _impl->textures[textureId];
    if (!t.id) gl.Call(kState, glGenTextures, 1, &t.id);
    gl.BindTexture(kUiTextureUnit, t.id);
    // Rows are packed without gaps. Under GL's default of 4, a one-channel row 5 pixels wide would
    // be read as 8 bytes.
    gl.Call(kState, glPixelStorei, GL_UNPACK_ALIGNMENT, 1);
    // One-channel pixels arrive in red only; the shader has to read them from there.
    GLenum internal = tex.channels == 1 ? GL_R8 : GL_RGBA8;
    GLenum format = tex.channels == 1 ? GL_RED : GL_RGBA;
    gl.Call(kTexture, glTexImage2D, GL_TEXTURE_2D, 0, internal, tex.width, tex.height, 0, format,
            GL_UNSIGNED_BYTE, tex.pixels.data());
    // Only level 0 is uploaded, so the default mipmapped filter would leave the texture
    // incomplete.
    gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.Call(kState, glTexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.width = tex.width;
    t.height = tex.height;
    t.channels = tex.channels;
}

// Unknown ids are ignored. Recorded Texture commands hold the GL name, so a release between
// beginning and ending a frame takes the texture away from quads already recorded.
void GlGpuBackend::ReleaseTexture(uint32_t textureId) {
    auto it = _impl->textures.find(textureId);
    if (it == _impl->textures.end()) return;
    _impl->gl.DeleteTexture(it->second.id);
    _impl->textures.erase(it);
}

// Reads what has been played, not what is only recorded, so it belongs after DoEndFrame. On
// failure it returns false and leaves rgba as it was.
bool GlGpuBackend::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    GlStateCache& gl = _impl->gl;
    gl.BindFramebuffer(0);
    gl.Call(kState, glPixelStorei, GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    gl.Call(kQuery, glReadPixels, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // An error still pending from an earlier GL call counts as a failure too.
    if (gl.Call(kQuery, glGetError) != GL_NO_ERROR) return false;
    rgba.resize(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, while the result starts at the top: with a height of 3,
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + (height - 1 - y) * row, row, rgba.data() + y * row);
    return true;
}

void GlGpuBackend::DoBeginFrame(int width, int height) {
    Impl& g = *_impl;
    g.meshStore.CompactIfSparse();  // moves meshes, so never while a frame is recorded
    // Clearing keeps the vectors' capacity, so after a few frames recording hardly allocates.
    g.commands.clear();
    g.uniforms.clear();
    g.uniformsEnd = 0;
    g.particles.clear();
    g.uiVertices.clear();
    Command c{Command::Frame};
    // At least one pixel each way, even for a surface without size. The x origin moves the game's
    // area to its place on a wider surface.
    c.rect = {Screen::originX(), 0, std::max(1, width), std::max(1, height)};
    c.framed = Screen::isFramed();
    g.commands.push_back(c);
}

// Record it before the camera passes that use the map: it creates the texture whose size they
// read.
void GlGpuBackend::DoBeginShadowPass(int size, const GpuSceneConstants& constants) {
    Impl& g = *_impl;
    g.EnsureShadowMap(size);
    Command c{Command::ShadowPass};
    c.rect = {0, 0, size, size};
    // This block's shadow member stays zero, as the map is being written in this pass.
    c.uniforms = g.AppendPass(MakePassBlock(constants));
    g.commands.push_back(c);
}

void GlGpuBackend::DoBeginCameraPass(const Vector4& vp, const GpuClear& clear,
                                     const GpuSceneConstants& constants) {
    Impl& g = *_impl;
    PassBlock block = MakePassBlock(constants);
    // One texel in texture coordinates, such as 1 / 2048 for a 2048 map, or 0 while there is no
    // map.
    block.shadow = {constants.shadowStrength, g.shadowSize > 0 ? 1.0f / g.shadowSize : 0.0f, 0, 0};
    Command c{Command::CameraPass};
    // The fractions are dropped, so the viewport starts and ends on whole pixels; only x is
    // shifted, by the same origin as the frame.
    c.rect = {static_cast<GLint>(vp.x) + Screen::originX(), static_cast<GLint>(vp.y),
              static_cast<GLsizei>(vp.z), static_cast<GLsizei>(vp.w)};
    c.clearColor = clear.color;
    c.clearDepth = clear.depth;
    c.clearValue = clear.colorValue;
    c.uniforms = g.AppendPass(block);
    g.commands.push_back(c);
}

void GlGpuBackend::DoBeginUiPass(int width, int height) {
    Impl& g = *_impl;
    // Only the screen size is filled in; the matrices stay identity and the lights zero.
    PassBlock block;
    block.screen = {static_cast<float>(width), static_cast<float>(height), 0, 0};
    Command c{Command::UiPass};
    c.rect = {Screen::originX(), 0, width, height};
    c.uniforms = g.AppendPass(block);
    g.commands.push_back(c);
}

void GlGpuBackend::DoSetPipeline(GpuPipeline pipeline) {
    Command c{Command::Pipeline};
    c.pipeline = pipeline;
    _impl->commands.push_back(c);
}

void GlGpuBackend::DoSetTexture(uint32_t texture) {
    // Looked up while recording, so the command carries a ready GL name. An unknown id falls back
    // to white.
    auto it = _impl->textures.find(texture);
    Command c{Command::Texture};
    c.object = it == _impl->textures.end() ? _impl->whiteTexture : it->second.id;
    _impl->commands.push_back(c);
}

void GlGpuBackend::DoSetScissor(const Vector4& clip) {
    Command c{Command::Scissor};
    // A negative width means no clipping. Zero is kept as a real rectangle that hides everything,
    // and a negative height becomes zero because GL refuses negative sizes.
    if (clip.z < 0)
        c.rect = {0, 0, -1, -1};
    else
        c.rect = {static_cast<GLint>(clip.x) + Screen::originX(), static_cast<GLint>(clip.y),
                  static_cast<GLsizei>(std::max(0.0f, clip.z)), static_cast<GLsizei>(std::max(0.0f, clip.w))};
    _impl->commands.push_back(c);
}

void GlGpuBackend::DoDrawSky() {
    _impl->commands.push_back(Command{Command::Sky});
}

void GlGpuBackend::DoDrawMesh(const Mesh& mesh, std::span<const GpuMeshInstance> instances) {
    Impl& g = *_impl;
    const GlMeshStore::Range* m = g.meshStore.Find(mesh.id());
    // A mesh that was not uploaded, or was released, draws nothing.
    if (!m) return;
    const DrawHeader header{Vector4(m->boundsMin, 0), Vector4(m->boundsSize, 0)};
    // Cuts the batch to what one Draw block holds: 300 instances at 128 each become draws of 128,
    // 128 and 44. Each has its own copy of the header, and an empty span records nothing.
    for (size_t first = 0; first < instances.size(); first += g.instancesPerDraw) {
        const auto chunk =
            instances.subspan(first, std::min<size_t>(g.instancesPerDraw, instances.size() - first));
        Command c{Command::Mesh};
        // The index range is copied into the command, so meshes must stay where they are until the
        // frame is played.
        c.first = m->firstIndex;
        c.count = m->indexCount;
        c.instances = static_cast<GLsizei>(chunk.size());
        c.uniforms = g.AppendDraw(header, chunk);
        g.commands.push_back(c);
    }
}

void GlGpuBackend::DoDrawParticles(std::span<const GpuParticle> particles) {
    Impl& g = *_impl;
    Command c{Command::Particles};
    // Read before the insert, so it is the index at which this batch begins.
    c.first = static_cast<GLsizei>(g.particles.size());
    c.count = static_cast<GLsizei>(particles.size());
    g.particles.insert(g.particles.end(), particles.begin(), particles.end());
    g.commands.push_back(c);
}

void GlGpuBackend::DoDrawUi(std::span<const GpuUiVertex> vertices) {
    Impl& g = *_impl;
    Command c{Command::Ui};
    // Vertices come four to a quad. Counts not divisible by four would shift every later quad
    // against the index pattern. With 40 vertices stored, the next draw starts at quad 10.
    c.first = static_cast<GLsizei>(g.uiVertices.size() / 4);
    c.count = static_cast<GLsizei>(vertices.size() / 4);
    g.uiVertices.insert(g.uiVertices.end(), vertices.begin(), vertices.end());
    g.commands.push_back(c);
}

// Plays the recorded frame: its dynamic data goes up first, in one upload per buffer.
void GlGpuBackend::DoEndFrame() {
    Impl& g = *_impl;
    g.UploadFrameData();
    // The lists are left as they are afterwards; the next DoBeginFrame empties them.
    for (const Command& c : g.commands) g.Play(c);
}

}  // namespace engine
