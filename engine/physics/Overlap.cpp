/*
 * Answers whether two shapes overlap without building contact points. Overlaps pairs the top-level
 * parts of both shapes, AnyOverlap descends through nested compounds, and ConvexOverlap picks the
 * test for two convex leaves: direct geometry for common pairs and Bullet's GJK distance for the
 * rest. Bounding boxes prune pairs along the way, and comparisons are inclusive so that touching
 * counts. CanTestOverlap has to hold for both shapes first, because the final casts assume convex
 * shapes.
 */
#include "engine/physics/Overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <cmath>

namespace engine {
namespace {

bool SphereSphere(const btSphereShape& a, const btTransform& pa, const btSphereShape& b,
                  const btTransform& pb) {
    const btScalar r = a.getRadius() + b.getRadius();
    return (pa.getOrigin() - pb.getOrigin()).length2() <= r * r;
}

// The box as Bullet's sphere-box test sees it: the box inside its margin, rounded by it.
bool SphereBox(const btSphereShape& s, const btTransform& ps, const btBoxShape& box, const btTransform& pb) {
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    const btVector3 local = pb.invXform(ps.getOrigin());
    // Clamping the centre to the core box gives the box's nearest point: with half extents of 1, a
    // centre at (3, 0.5, 0) gives (1, 0.5, 0), 2 away. A centre inside stays itself, so the
    // distance is 0 and the test passes.
    btVector3 closest = local;
    closest.setMax(-half);
    closest.setMin(half);
    const btScalar r = s.getRadius() + box.getMargin();
    return (local - closest).length2() <= r * r;
}

// A capsule is its core segment and its radius.
bool SphereCapsule(const btSphereShape& s, const btTransform& ps, const btCapsuleShape& c,
                   const btTransform& pc) {
    const btVector3 local = pc.invXform(ps.getOrigin());
    const int up = c.getUpAxis();
    btVector3 closest(0, 0, 0);
    // getHalfHeight covers the segment without the caps. With 0.5 along Y and a centre at (0, 2,
    // 0), the nearest point is (0, 0.5, 0); radii 1 and 0.5 just touch, as 2.25 <= 2.25.
    closest[up] = btClamped(local[up], -c.getHalfHeight(), c.getHalfHeight());
    const btScalar r = s.getRadius() + c.getRadius();
    return (local - closest).length2() <= r * r;
}

// Two boxes whole (their margins included), as Bullet's box-box test sees them: no axis
// among the six face normals and the nine edge crosses separates them.
bool BoxBox(const btBoxShape& a, const btTransform& pa, const btBoxShape& b, const btTransform& pb) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ra = pa.getBasis();
    const btMatrix3x3& rb = pb.getBasis();
    const btVector3 d = pb.getOrigin() - pa.getOrigin();
    btVector3 axesA[3] = {ra.getColumn(0), ra.getColumn(1), ra.getColumn(2)};
    btVector3 axesB[3] = {rb.getColumn(0), rb.getColumn(1), rb.getColumn(2)};
    // The axis needs no normalising: the projected centre distance and the summed projected half
    // extents both scale with its length.
    auto separated = [&](const btVector3& axis) {
        const btScalar len2 = axis.length2();
        if (len2 < btScalar(1e-12)) return false;  // parallel edges: a face axis decides
        btScalar extent = 0;
        for (int i = 0; i < 3; ++i)
            extent += ha[i] * std::fabs(axesA[i].dot(axis)) + hb[i] * std::fabs(axesB[i].dot(axis));
        return std::fabs(d.dot(axis)) > extent;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(axesA[i]) || separated(axesB[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(axesA[i].cross(axesB[j]))) return false;
    return true;
}

// Any other convex pair: the distance of the cores, against the margins (a capsule is
// its segment and its radius), as Bullet's general convex test measures it.
bool ConvexConvex(const btConvexShape& a, const btTransform& pa, const btConvexShape& b,
                  const btTransform& pb) {
    btGjkEpaSolver2::sResults result;
    const btVector3 guess = pb.getOrigin() - pa.getOrigin();
    // Distance returns false both when the cores intersect and when the solver fails; only the
    // first has the status Penetrating, so a failure counts as no overlap.
    if (!btGjkEpaSolver2::Distance(&a, pa, &b, pb, guess, result))
        return result.status == btGjkEpaSolver2::sResults::Penetrating;
    return result.distance <= a.getMargin() + b.getMargin();
}

bool ConvexOverlap(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b,
                   const btTransform& pb) {
    const int ta = a.getShapeType();
    const int tb = b.getShapeType();
    // This must precede the casts: an empty shape is not a btConvexShape and would otherwise reach
    // the general test.
    if (ta == EMPTY_SHAPE_PROXYTYPE || tb == EMPTY_SHAPE_PROXYTYPE) return false;
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        return SphereSphere(static_cast<const btSphereShape&>(a), pa, static_cast<const btSphereShape&>(b),
                            pb);
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return SphereBox(static_cast<const btSphereShape&>(a), pa, static_cast<const btBoxShape&>(b), pb);
    if (ta == BOX_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        return SphereBox(static_cast<const btSphereShape&>(b), pb, static_cast<const btBoxShape&>(a), pa);
    if (ta == SPHERE_SHAPE_PROXYTYPE && tb == CAPSULE_SHAPE_PROXYTYPE)
        return SphereCapsule(static_cast<const btSphereShape&>(a), pa, static_cast<const btCapsuleShape&>(b),
                             pb);
    if (ta == CAPSULE_SHAPE_PROXYTYPE && tb == SPHERE_SHAPE_PROXYTYPE)
        return SphereCapsule(static_cast<const btSphereShape&>(b), pb, static_cast<const btCapsuleShape&>(a),
                             pa);
    if (ta == BOX_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE)
        return BoxBox(static_cast<const btBoxShape&>(a), pa, static_cast<const btBoxShape&>(b), pb);
    return ConvexConvex(static_cast<const btConvexShape&>(a), pa, static_cast<const btConvexShape&>(b), pb);
}

// A cheap rejection: boxes that miss rule out an overlap, while boxes that meet prove nothing, so
// an exact test follows.
bool AabbsMeet(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b,
               const btTransform& pb) {
    btVector3 loA, hiA, loB, hiB;
    a.getAabb(pa, loA, hiA);
    b.getAabb(pb, loB, hiB);
    return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

// Whether any part of a (below the top level) overlaps any part of b.
bool AnyOverlap(const btCollisionShape& a, const btTransform& pa, const btCollisionShape& b,
                const btTransform& pb) {
    if (a.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(a);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const btTransform child = pa * compound.getChildTransform(i);
            const btCollisionShape& shape = *compound.getChildShape(i);
            if (AabbsMeet(shape, child, b, pb) && AnyOverlap(shape, child, b, pb)) return true;
        }
        return false;
    }
    // With a now a leaf, swapping puts the compound first so that the loop above unpacks it. Only
    // a bool comes back, so the order of the two does not matter.
    if (b.isCompound()) return AnyOverlap(b, pb, a, pa);
    return ConvexOverlap(a, pa, b, pb);
}

// The top-level parts of a shape: its compound's children, or the shape itself.
void ForEachPart(const btCollisionShape& s, const btTransform& pose, auto&& fn) {
    if (!s.isCompound()) {
        fn(-1, s, pose);
        return;
    }
    // Only one level is opened: a nested compound is passed on as one part, so its inner overlaps
    // are reported under its top-level index.
    const auto& compound = static_cast<const btCompoundShape&>(s);
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        fn(i, *compound.getChildShape(i), pose * compound.getChildTransform(i));
}

}  // namespace

bool CanTestOverlap(const btCollisionShape& shape) {
    // A compound passes only if its children do, at every depth, and one without children passes.
    // The empty shape is named below because isConvex is false for it.
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (!CanTestOverlap(*compound.getChildShape(i))) return false;
        return true;
    }
    return shape.isConvex() || shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE;
}

void Overlaps(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
              const btTransform& poseB, std::vector<std::pair<int, int>>& found) {
    ForEachPart(a, poseA, [&](int ia, const btCollisionShape& partA, const btTransform& pa) {
        ForEachPart(b, poseB, [&](int ib, const btCollisionShape& partB, const btTransform& pb) {
            // Two whole shapes go straight to the exact test. A three-child compound a against a
            // single sphere b gives three pairs to check, and an overlap of its last child adds
            // (2, -1).
            if ((ia < 0 && ib < 0) || AabbsMeet(partA, pa, partB, pb))
                if (AnyOverlap(partA, pa, partB, pb)) found.emplace_back(ia, ib);
        });
    });
}

}  // namespace engine
