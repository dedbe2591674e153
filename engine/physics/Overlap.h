#pragma once
// Whether two collision shapes overlap, without the contact points a solid pair needs:
// what a trigger reports. Touching counts as overlapping, as it does for solid contacts.
#include <utility>
#include <vector>

class btCollisionShape;
class btTransform;

namespace engine {

// Whether Overlaps can answer for the shape: spheres, boxes, capsules and the other
// convex shapes, and compounds of them. A triangle mesh cannot.
bool CanTestOverlap(const btCollisionShape& shape);

// Appends to found each overlapping pair of parts (part of a, part of b), where a part is
// a child of a top-level compound (its index) or the whole shape (-1). Both shapes must
// pass CanTestOverlap.
void Overlaps(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
              const btTransform& poseB, std::vector<std::pair<int, int>>& found);

}  // namespace engine
