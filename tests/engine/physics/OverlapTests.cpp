#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Overlap.h"

namespace {

// Bullet's own narrow phase in a world, the answer triggers used to read from contact
// manifolds: any contact point at zero separation or less. Each test starts a fresh pair.
class BulletPair {
public:
    BulletPair(btCollisionShape& a, const btTransform& pa, btCollisionShape& b) {
        _a.setCollisionShape(&a);
        _a.setWorldTransform(pa);
        _b.setCollisionShape(&b);
        _world.addCollisionObject(&_a);
    }
    bool Overlaps(const btTransform& pb) {
        _b.setWorldTransform(pb);
        _world.addCollisionObject(&_b);
        _world.performDiscreteCollisionDetection();
        bool hit = false;
        for (int m = 0; m < _dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(m);
            for (int k = 0; k < manifold->getNumContacts(); ++k)
                if (manifold->getContactPoint(k).getDistance() <= 0) hit = true;
        }
        _world.removeCollisionObject(&_b);
        return hit;
    }

private:
    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher{&_config};
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world{&_dispatcher, &_broadphase, &_config};
    btCollisionObject _a, _b;
};

struct Shapes {
    btSphereShape sphere{0.5f};
    btBoxShape box{btVector3(0.4f, 0.3f, 0.6f)};
    btCapsuleShape capsule{0.35f, 1.1f};
    btCapsuleShapeZ capsuleZ{0.2f, 0.6f};
    btCompoundShape compound;
    Shapes() {
        btTransform left(btQuaternion::getIdentity(), btVector3(-0.6f, 0, 0));
        btTransform right(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(0.7f, 0.2f, 0));
        compound.addChildShape(left, &box);
        compound.addChildShape(right, &sphere);
    }
    std::vector<std::pair<std::string, btCollisionShape*>> All() {
        return {{"sphere", &sphere},
                {"box", &box},
                {"capsule", &capsule},
                {"capsuleZ", &capsuleZ},
                {"compound", &compound}};
    }
};

// Every pair of shape kinds, turned and moved through a grid that crosses each boundary
// (faces, edges, corners, rounded ends): the answer is Bullet's, bar a sliver at the
// boundary where its iterative tests stop short.
TEST(Overlap, AgreesWithBulletsContactsForEveryShapePair) {
    Shapes shapes;
    const btTransform pa(btQuaternion(btVector3(1, 2, 0.5f).normalized(), 0.4f), btVector3(0, 0, 0));
    const btQuaternion turn(btVector3(0.3f, 1, -0.2f).normalized(), 1.1f);
    for (auto& [nameA, a] : shapes.All()) {
        for (auto& [nameB, b] : shapes.All()) {
            BulletPair bullet(*a, pa, *b);
            int disagreements = 0, overlaps = 0, cases = 0;
            for (float x = -2.0f; x <= 2.0f; x += 0.13f)
                for (float y = -1.6f; y <= 1.6f; y += 0.17f)
                    for (float z = -1.5f; z <= 1.5f; z += 0.29f) {
                        const btTransform pb(turn, btVector3(x, y, z));
                        std::vector<std::pair<int, int>> found;
                        engine::Overlaps(*a, pa, *b, pb, found);
                        const bool ours = !found.empty();
                        if (ours != bullet.Overlaps(pb)) ++disagreements;
                        overlaps += ours;
                        ++cases;
                    }
            EXPECT_GT(overlaps, 0) << nameA << " / " << nameB;
            EXPECT_LE(disagreements, cases / 500)
                << nameA << " / " << nameB << ": " << disagreements << " of " << cases;
        }
    }
}

// Each overlapping part of a compound is named by its child index; a whole shape by -1.
TEST(Overlap, NamesTheOverlappingPartsOfCompounds) {
    Shapes shapes;
    const btTransform origin = btTransform::getIdentity();
    struct Case {
        btVector3 at;
        std::vector<std::pair<int, int>> parts;
    };
    const Case cases[] = {
        {btVector3(-1.3f, 0, 0), {{0, -1}}},  // the small sphere (0.5) against the box child only
        {btVector3(1.5f, 0.2f, 0), {{1, -1}}},
        {btVector3(0.05f, 0, 0), {{0, -1}, {1, -1}}},
        {btVector3(0, 3, 0), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> found;
        engine::Overlaps(shapes.compound, origin, shapes.sphere,
                         btTransform(btQuaternion::getIdentity(), c.at), found);
        EXPECT_EQ(found, c.parts) << c.at.x() << ", " << c.at.y();
    }
}

TEST(Overlap, TriangleMeshesAreLeftToBullet) {
    Shapes shapes;
    btTriangleMesh mesh;
    mesh.addTriangle(btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 0, 1));
    btBvhTriangleMeshShape meshShape(&mesh, true);
    btCompoundShape withMesh;
    withMesh.addChildShape(btTransform::getIdentity(), &meshShape);
    EXPECT_FALSE(engine::CanTestOverlap(meshShape));
    EXPECT_FALSE(engine::CanTestOverlap(withMesh));
    EXPECT_TRUE(engine::CanTestOverlap(shapes.compound));
    EXPECT_TRUE(engine::CanTestOverlap(shapes.capsule));
}

}  // namespace
