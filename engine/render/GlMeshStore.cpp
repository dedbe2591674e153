/*
 * Packs the geometry of many meshes into shared GL buffers and keeps a CPU copy with the same
 * layout. Upload finds or makes a slot, extends the copy and, through Reserve, the GL storage;
 * only then does Write fill both. Release drops just the slot, and the hole stays until
 * CompactIfSparse rebuilds the copy and UploadAll sends it whole. A slot has one set of offsets
 * for both sides, so the copy and the buffers must move together. Create has to run before the
 * first upload.
 */
#include "engine/render/GlMeshStore.h"

#include <algorithm>

namespace engine {
namespace {

constexpr auto kBuffer = &GpuCallCounts::bufferUploads;
// Released meshes are reclaimed once they leave this many vertices more than the live ones.
constexpr size_t kCompactSlack = 16384;

}  // namespace

// Raw GL like the rest of the backend's set-up: the state cache still knows nothing.
void GlMeshStore::Create() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = sizeof(MeshVertex);
    const std::pair<GLuint, size_t> attributes[] = {{0, offsetof(MeshVertex, position)},
                                                    {1, offsetof(MeshVertex, normal)},
                                                    {2, offsetof(MeshVertex, smoothNormal)}};
    for (auto [index, offset] : attributes) {
        glEnableVertexAttribArray(index);
        // With a buffer bound to GL_ARRAY_BUFFER the pointer argument is a byte offset into it,
        // and the vertex array remembers that buffer; hence the bind above comes first.
        glVertexAttribPointer(index, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
}

// GL ignores the name 0 when deleting buffers, so a second call deletes nothing.
void GlMeshStore::Destroy() {
    if (_vao) glDeleteVertexArrays(1, &_vao);
    GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    glDeleteBuffers(2, buffers);
    _vao = _vertexBuffer = _indexBuffer = 0;
}

// The pointer goes straight into the map's node: other uploads leave it valid, releasing this mesh
// does not, and compaction changes the firstIndex behind it.
const GlMeshStore::Range* GlMeshStore::Find(uint32_t meshId) const {
    auto it = _slots.find(meshId);
    return it == _slots.end() ? nullptr : &it->second.range;
}

void GlMeshStore::Upload(const Mesh& mesh) {
    const size_t vertices = mesh.vertices.size(), indices = mesh.indices.size();
    auto [it, added] = _slots.try_emplace(mesh.id());
    Slot& slot = it->second;
    // A place is kept if both counts fit: a mesh of 80 vertices in a place for 100 stays there,
    // and the capacity remains 100 for later growth.
    if (added || vertices > static_cast<size_t>(slot.vertexCapacity) ||
        indices > static_cast<size_t>(slot.indexCapacity)) {
        if (!added) _liveVertices -= slot.vertexCapacity;  // the old place is left empty
        slot.firstVertex = static_cast<GLint>(_vertices.size());
        slot.range.firstIndex = static_cast<GLsizei>(_indices.size());
        slot.vertexCapacity = static_cast<GLsizei>(vertices);
        slot.indexCapacity = static_cast<GLsizei>(indices);
        _liveVertices += vertices;
        _vertices.resize(_vertices.size() + vertices);
        _indices.resize(_indices.size() + indices);
        // Storage must be large enough before Write, because glBufferSubData cannot extend a
        // buffer.
        Reserve(_vertices.size(), _indices.size());
    }
    Write(mesh, slot);
}

void GlMeshStore::Write(const Mesh& mesh, Slot& slot) {
    std::copy(mesh.vertices.begin(), mesh.vertices.end(), _vertices.begin() + slot.firstVertex);
    uint32_t* indices = _indices.data() + slot.range.firstIndex;
    for (size_t i = 0; i < mesh.indices.size(); ++i)
        indices[i] = mesh.indices[i] + static_cast<uint32_t>(slot.firstVertex);
    // May be less than indexCapacity; older indices can remain behind the range.
    slot.range.indexCount = static_cast<GLsizei>(mesh.indices.size());
    slot.range.boundsMin = mesh.boundsMin;
    slot.range.boundsSize = mesh.boundsMax - mesh.boundsMin;

    _gl.BindArrayBuffer(_vertexBuffer);
    _gl.Call(kBuffer, glBufferSubData, GL_ARRAY_BUFFER,
             static_cast<GLintptr>(slot.firstVertex * sizeof(MeshVertex)),
             static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)), mesh.vertices.data());
    _gl.BindVertexArray(_vao);  // the index buffer binding belongs to the vertex array
    _gl.Call(kBuffer, glBufferSubData, GL_ELEMENT_ARRAY_BUFFER,
             static_cast<GLintptr>(slot.range.firstIndex * sizeof(uint32_t)),
             static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), indices);
}

// If either buffer is short, both capacities are raised. With 4096 vertices of room and 5000
// needed, the vertex capacity becomes 8192.
void GlMeshStore::Reserve(size_t vertices, size_t indices) {
    if (vertices <= _vertexCapacity && indices <= _indexCapacity) return;
    _vertexCapacity = std::max({vertices, _vertexCapacity * 2, size_t{4096}});
    _indexCapacity = std::max({indices, _indexCapacity * 2, size_t{16384}});
    UploadAll();
}

// New storage of the current capacities, filled with everything the store holds.
void GlMeshStore::UploadAll() {
    _gl.BindArrayBuffer(_vertexBuffer);
    // Reallocating keeps the buffer's name, so the attribute pointers set in Create stay valid.
    // The part beyond the copied data is left undefined for later uploads.
    _gl.Call(kBuffer, glBufferData, GL_ARRAY_BUFFER,
             static_cast<GLsizeiptr>(_vertexCapacity * sizeof(MeshVertex)), nullptr, GL_STATIC_DRAW);
    _gl.Call(kBuffer, glBufferSubData, GL_ARRAY_BUFFER, 0,
             static_cast<GLsizeiptr>(_vertices.size() * sizeof(MeshVertex)), _vertices.data());
    _gl.BindVertexArray(_vao);
    _gl.Call(kBuffer, glBufferData, GL_ELEMENT_ARRAY_BUFFER,
             static_cast<GLsizeiptr>(_indexCapacity * sizeof(uint32_t)), nullptr, GL_STATIC_DRAW);
    _gl.Call(kBuffer, glBufferSubData, GL_ELEMENT_ARRAY_BUFFER, 0,
             static_cast<GLsizeiptr>(_indices.size() * sizeof(uint32_t)), _indices.data());
}

void GlMeshStore::Release(uint32_t meshId) {
    auto it = _slots.find(meshId);
    if (it == _slots.end()) return;
    _liveVertices -= it->second.vertexCapacity;
    _slots.erase(it);
}

// With 10000 live vertices it acts only above 36384 stored ones. GL capacities do not shrink.
void GlMeshStore::CompactIfSparse() {
    if (_vertices.size() <= 2 * _liveVertices + kCompactSlack) return;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(_liveVertices);
    for (auto& [id, slot] : _slots) {
        const auto firstVertex = static_cast<GLint>(vertices.size());
        // Copies the whole capacity, not just the part in use, so a slot keeps its room to grow.
        vertices.insert(vertices.end(), _vertices.begin() + slot.firstVertex,
                        _vertices.begin() + slot.firstVertex + slot.vertexCapacity);
        const auto firstIndex = static_cast<GLsizei>(indices.size());
        // Indices are rebased from the old place to the new: with firstVertex going from 500 to
        // 100, 507 becomes 107. The slot's old offsets are needed here, so they are overwritten
        // only afterwards.
        for (GLsizei i = 0; i < slot.indexCapacity; ++i)
            indices.push_back(_indices[slot.range.firstIndex + i] - slot.firstVertex + firstVertex);
        slot.firstVertex = firstVertex;
        slot.range.firstIndex = firstIndex;
    }
    _vertices = std::move(vertices);
    _indices = std::move(indices);
    UploadAll();
}

}  // namespace engine
