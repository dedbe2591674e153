#pragma once
// Every mesh's geometry in one vertex buffer and one index buffer behind one vertex array,
// so a mesh draw binds nothing of its own: it draws its range of the index buffer, whose
// indices are stored already offset to the mesh's first vertex.
//
// A mesh goes up when it is new or changed; a changed mesh that still fits its place is
// written over it, a larger one moves to the end. Places of released meshes are reclaimed
// by Compact, which moves meshes: call it between frames only.
#include <GLES3/gl3.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/GlStateCache.h"
#include "engine/render/Mesh.h"

namespace engine {

class GlMeshStore {
public:
    struct Range {
        GLsizei firstIndex = 0, indexCount = 0;
        Vector3 boundsMin{0}, boundsSize{1};
    };

    explicit GlMeshStore(GlStateCache& gl) : _gl(gl) {}
    // Needs a current context; the vertex array reads MeshVertex position, normal and smooth
    // normal at attributes 0, 1 and 2.
    void Create();
    void Destroy();

    GLuint vertexArray() const { return _vao; }
    const Range* Find(uint32_t meshId) const;
    void Upload(const Mesh& mesh);
    void Release(uint32_t meshId);
    // Packs the live meshes together when released ones leave more room than they use.
    void CompactIfSparse();

private:
    struct Slot {
        Range range;
        GLint firstVertex = 0;
        GLsizei vertexCapacity = 0, indexCapacity = 0;
    };
    void Write(const Mesh& mesh, Slot& slot);
    void Reserve(size_t vertices, size_t indices);
    void UploadAll();

    GlStateCache& _gl;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::unordered_map<uint32_t, Slot> _slots;
    // What the buffers hold, kept to move meshes and to fill larger buffers.
    std::vector<MeshVertex> _vertices;
    std::vector<uint32_t> _indices;
    size_t _vertexCapacity = 0, _indexCapacity = 0;  // of the GL buffers
    size_t _liveVertices = 0;
};

}  // namespace engine
