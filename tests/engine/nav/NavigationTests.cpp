/*
 * Drives navigation agents, a carving obstacle and raw path queries through a headless world and
 * checks where the bodies end up. A test builds a level from box colliders, whose surface bakes as
 * it is added, then puts in a capsule walker and steps physics. WalkTo sends the agent off and
 * polls the body after each step, so a watch callback can record the route taken. Agent and body
 * sit on one object, which is why a test can disable the agent and let a joint move the same body.
 */
#include <gtest/gtest.h>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/ConfigurableJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using engine::testing::HeadlessWorld;

namespace {

// Sizes are full extents, not halves. The floor's top is at y = 0, so a 2 m high wall needs its
// centre at y = 1 to stand on it.
struct Block {
    Vector3 centre, size;
};

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("nav", [](Scene&) {});
    }

    // A 20 m x 20 m floor plus walls under one root; the surface is added last so it
    // sees the whole level when it wakes.
    GameObject& Level(const std::vector<Block>& walls, const std::string& name = "Level") {
        auto& root = GameObject::Create(name);
        auto& floor = root.CreateChild("floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
        for (const Block& w : walls) {
            auto& wall = root.CreateChild("wall");
            wall.transform().SetPosition(w.centre);
            wall.AddComponent<BoxCollider>().SetSize(w.size);
        }
        root.AddComponent<NavMeshSurface>();
        return root;
    }

    // A follower: an upright capsule body walked by its agent.
    NavMeshAgent& Walker(Vector3 at) {
        auto& o = GameObject::Create("walker");
        o.transform().SetPosition(at);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        // Half the 1.8 m height, so the object's origin is at the feet and a start height of 0
        // means standing on the floor.
        capsule.SetCenter(Vector3(0, 0.9f, 0));
        o.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
        auto& agent = o.AddComponent<NavMeshAgent>();
        agent.radius = 0.35f;
        return agent;
    }

    // Steps until the agent is within reach of where it was sent, or time runs out;
    // calls watch with the body's position after every step.
    bool WalkTo(NavMeshAgent& agent, Vector3 target, float seconds,
                const std::function<void(Vector3)>& watch = {}) {
        agent.SetDestination(target);
        // 0.02 is the frame length Steps uses, so 15 seconds gives about 750 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            Steps(world, 1);
            Vector3 p = agent.transform().position();
            if (watch) watch(p);
            // Height is left out of the distance. Being near is not enough: the agent must also
            // have dropped its path, so passing close by while still walking does not count as
            // arrival.
            if (math::Distance(Vector3(p.x, 0, p.z), Vector3(target.x, 0, target.z)) < 0.3f &&
                !agent.hasPath())
                return true;
        }
        return false;
    }

    HeadlessWorld world;
};

}  // namespace

TEST_F(NavigationTest, AgentWalksAroundAnObstacleToItsDestinationAndStops) {
    // The wall covers x -4..4 and z -0.5..0.5, squarely across the straight line from start to
    // target.
    Level({{Vector3(0, 1, 0), Vector3(8, 2, 1)}});
    NavMeshAgent& agent = Walker(Vector3(0, 0, -4));
    Steps(world, 1);
    ASSERT_TRUE(agent.isOnNavMesh());

    float widest = 0;
    bool insideWall = false;
    bool arrived = WalkTo(agent, Vector3(0, 0, 4), 15, [&](Vector3 p) {
        widest = std::max(widest, std::fabs(p.x));
        insideWall |= std::fabs(p.x) < 4 && std::fabs(p.z) < 0.5f;
    });
    ASSERT_TRUE(arrived);
    EXPECT_GT(widest, 4.0f) << "went round the end of the wall";
    EXPECT_FALSE(insideWall);

    Steps(world, 25);
    Rigidbody& body = *agent.gameObject().GetComponent<Rigidbody>();
    EXPECT_LT(math::Distance(agent.transform().position() * Vector3(1, 0, 1), Vector3(0, 0, 4)), 0.3f);
    EXPECT_EQ(agent.velocity(), Vector3(0));
    EXPECT_LT(glm::length(body.velocity()), 0.01f) << "stopped, not drifting";
}

TEST_F(NavigationTest, AgentReroutesWhenADoorClosesAndWalksThroughWhenItOpens) {
    // A wall across the room with two gaps: left (x -6..-4) and right (x 4..6).
    Level({{Vector3(-8, 1, 0), Vector3(4, 2, 1)},
           {Vector3(0, 1, 0), Vector3(8, 2, 1)},
           {Vector3(8, 1, 0), Vector3(4, 2, 1)}});
    auto& door = GameObject::Create("door");
    door.transform().SetPosition(Vector3(-5, 5, 0));  // open: lifted out of the gap
    door.AddComponent<BoxCollider>().SetSize(Vector3(2, 2, 1));
    door.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& obstacle = door.AddComponent<NavMeshObstacle>();
    obstacle.size = Vector3(2, 2, 1);

    NavMeshAgent& agent = Walker(Vector3(-5, 0, -6));
    agent.SetDestination(Vector3(-5, 0, 6));
    // Only 0.2 s on the way, so the door shuts on an agent already under way while the wall, 6 m
    // from the start, is still ahead.
    Steps(world, 10);
    door.transform().SetPosition(Vector3(-5, 1, 0));  // the door shuts

    float rightmost = -100;
    bool arrived =
        WalkTo(agent, Vector3(-5, 0, 6), 20, [&](Vector3 p) { rightmost = std::max(rightmost, p.x); });
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(obstacle.isCarved());
    EXPECT_GT(rightmost, 3.5f) << "took the right-hand gap";

    door.transform().SetPosition(Vector3(-5, 5, 0));  // opens again
    Steps(world, 40);  // lifted above the floor, it carves nothing once it is still
    // Reset, or the first trip's detour to the right would fail the check below.
    rightmost = -100;
    ASSERT_TRUE(
        WalkTo(agent, Vector3(-5, 0, -6), 20, [&](Vector3 p) { rightmost = std::max(rightmost, p.x); }));
    EXPECT_LT(rightmost, -3.0f) << "straight back through the open door";
}

TEST_F(NavigationTest, DisabledAgentsBodyIsDraggedByAJointAndReSyncsWhenEnabled) {
    Level({});
    NavMeshAgent& agent = Walker(Vector3(0, 0, 0));
    Steps(world, 5);
    agent.SetEnabled(false);

    auto& handle = GameObject::Create("handle");
    handle.transform().SetPosition(Vector3(0, 1, 1));
    auto& handleBody = handle.AddComponent<Rigidbody>();
    handleBody.SetIsKinematic(true);
    auto& joint = handle.AddComponent<ConfigurableJoint>();
    joint.SetConnectedBody(agent.gameObject().GetComponent<Rigidbody>());
    // With no linear limit set, Limited has no travel, so the body keeps its offset to the handle.
    joint.SetAllMotions(ConfigurableJointMotion::Limited);
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.06 m take the handle 3 m along x in one second, and the body should end
        // there too.
        handleBody.MovePosition(handleBody.position() + Vector3(0.06f, 0, 0));
        Steps(world, 1);
    }
    EXPECT_NEAR(agent.transform().position().x, 3, 0.1f);

    // Let go before the agent is enabled, so that joint and agent do not pull on the same body
    // together.
    joint.SetConnectedBody(nullptr);
    joint.SetAllMotions(ConfigurableJointMotion::Free);
    agent.SetEnabled(true);
    Steps(world, 1);
    // The agent's own idea of its place must jump to the dragged body, about 3 m from where it was
    // switched off.
    EXPECT_LT(math::Distance(agent.nextPosition() * Vector3(1, 0, 1),
                             agent.transform().position() * Vector3(1, 0, 1)),
              0.05f);
    EXPECT_TRUE(WalkTo(agent, Vector3(-3, 0, 0), 10));
}

TEST_F(NavigationTest, SecondLoadOfTheSameLevelComesFromTheRunsCache) {
    auto& first = Level({{Vector3(0, 1, 0), Vector3(4, 2, 1)}});
    // Read with no step in between: the bake is finished by the time AddComponent returns.
    EXPECT_FALSE(first.GetComponent<NavMeshSurface>()->lastBuildFromCache());
    EXPECT_TRUE(world.log().Contains("Navigation mesh for 'Level' baked in"));
    Destroy(first);
    Steps(world, 1);

    auto& again = Level({{Vector3(0, 1, 0), Vector3(4, 2, 1)}});
    EXPECT_TRUE(again.GetComponent<NavMeshSurface>()->lastBuildFromCache());
    Destroy(again);
    Steps(world, 1);

    // Same name, different geometry: baked afresh, not served a stale mesh.
    auto& changed = Level({{Vector3(3, 1, 0), Vector3(4, 2, 1)}});
    EXPECT_FALSE(changed.GetComponent<NavMeshSurface>()->lastBuildFromCache());
    NavMeshAgent& agent = Walker(Vector3(0, 0, -4));
    // The wall now covers x 1..5, so the line along x = 0 is clear.
    EXPECT_TRUE(WalkTo(agent, Vector3(0, 0, 4), 10));
}

TEST_F(NavigationTest, PathQueryGivesTheCornersRoundWallsOrSaysWhyThereIsNone) {
    NavMeshWorld& nav = NavMeshWorld::Of(world.activeScene());
    EXPECT_EQ(nav.FindPath(Vector3(0, 0, -4), Vector3(0, 0, 4)).status, NavPathStatus::NoNavMesh);

    // A wall across the middle with a gap at x > 6, and a closed pen round (-6, 0, 6).
    Level({{Vector3(-1, 1, 0), Vector3(14, 2, 0.5f)},
           {Vector3(-6, 1, 4), Vector3(3, 2, 0.3f)},
           {Vector3(-6, 1, 8), Vector3(3, 2, 0.3f)},
           {Vector3(-7.5f, 1, 6), Vector3(0.3f, 2, 4.3f)},
           {Vector3(-4.5f, 1, 6), Vector3(0.3f, 2, 4.3f)}});
    struct Case {
        Vector3 from, to;
        NavPathStatus status;
    };
    // The wall spans x -8..6, so from x = 0 its right end is the shorter way round. The pen's side
    // walls overlap its end walls at the corners, leaving no way in. The floor stops at 10 m,
    // which puts 40 well off the mesh.
    const Case cases[] = {
        {Vector3(0, 0, -4), Vector3(0, 0, -2), NavPathStatus::Complete},  // straight line
        {Vector3(0, 0, -4), Vector3(0, 0, 4), NavPathStatus::Complete},   // round the wall's end
        {Vector3(0, 0, -4), Vector3(-6, 0, 6), NavPathStatus::Partial},   // inside the pen
        {Vector3(0, 0, -40), Vector3(0, 0, 4), NavPathStatus::StartOffMesh},
        {Vector3(0, 0, -4), Vector3(40, 0, 4), NavPathStatus::EndOffMesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        const NavPath path = nav.FindPath(c.from, c.to);
        EXPECT_EQ(path.status, c.status);
        if (c.status != NavPathStatus::Complete) continue;
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_LT(math::Distance(path.corners.front(), Vector3(c.from.x, path.corners.front().y, c.from.z)),
                  0.2f);
        EXPECT_LT(math::Distance(path.corners.back(), Vector3(c.to.x, path.corners.back().y, c.to.z)), 0.2f);
    }

    // Round the wall: via the gap past its end at x = 6, so longer than the straight line.
    const NavPath round = nav.FindPath(Vector3(0, 0, -4), Vector3(0, 0, 4));
    EXPECT_GT(round.corners.size(), 2u);
    // The straight line is 8 m; going by x = 6 takes at least 2 * sqrt(36 + 16), about 14.4 m, so
    // 12 leaves slack.
    EXPECT_GT(round.Length(), 12.0f);
    const bool viaGap = std::any_of(round.corners.begin(), round.corners.end(),
                                    [](const Vector3& p) { return p.x > 5.5f && std::abs(p.z) < 1; });
    EXPECT_TRUE(viaGap);

    // The partial path still leads somewhere near the pen, never through its walls.
    const NavPath pen = nav.FindPath(Vector3(0, 0, -4), Vector3(-6, 0, 6));
    // Must stop here if empty, since back() on an empty vector is undefined.
    ASSERT_FALSE(pen.corners.empty());
    EXPECT_LT(math::Distance(pen.corners.back(), Vector3(-6, pen.corners.back().y, 6)), 4.0f);
    // Corners alone do not mean success: a partial path has them and still counts as not found.
    EXPECT_FALSE(pen.found());
}
