/*
 * Checks which trigger and collision callbacks the physics reports, to whom and how often. The
 * ContactTest fixture supplies a world and one shared list of strings; ContactLog components
 * append entries such as "zone.TriggerEnter:mover", naming the receiver, the callback and the
 * other object. A test places bodies, runs physics steps, compares the list and clears it before
 * the next phase. Contacts come out of the steps, so a move or a switch shows in the list only
 * after stepping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using namespace physics_test;
using engine::testing::HeadlessWorld;

namespace {

class ContactTest : public ::testing::Test {
protected:
    // Each test starts in a scene with nothing in it, so the contacts in the log come from objects
    // the test made itself.
    void SetUp() override {
        world.LoadScene("contacts", [](Scene&) {});
    }

    // A static trigger volume at the origin with a contact log.
    GameObject& Trigger(const std::string& name, Vector3 position = Vector3(0), Vector3 size = Vector3(2)) {
        auto& o = GameObject::Create(name);
        o.transform().SetPosition(position);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        o.AddComponent<ContactLog>(&log);
        return o;
    }
    // A kinematic box that the test moves by hand.
    Rigidbody& Mover(const std::string& name, Vector3 position) {
        Rigidbody& body = BoxBody(name, position, Vector3(0.5f));
        // A kinematic body is not moved by gravity or by contacts, so it stays exactly where
        // MovePosition puts it.
        body.SetIsKinematic(true);
        body.gameObject().AddComponent<ContactLog>(&log);
        return body;
    }

    HeadlessWorld world;
    // The components get the address of this one list, so entries from different objects stand in
    // the order in which they were delivered.
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ContactTest, TriggerEnterAndExitReachBothSidesInOrder) {
    Trigger("zone");
    Rigidbody& mover = Mover("mover", Vector3(-5, 0, 0));
    Steps(world, 2);
    EXPECT_TRUE(log.empty());

    mover.MovePosition(Vector3(0, 0, 0));
    Steps(world, 2);  // moved in the first, reported after the second
    // The exact list fixes the order as well: the trigger hears of the contact before the body
    // that entered it.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));
    log.clear();

    Steps(world, 5);
    EXPECT_TRUE(log.empty()) << "no repeated enters while staying inside";

    mover.MovePosition(Vector3(5, 0, 0));
    Steps(world, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerExit:mover", "mover.TriggerExit:zone"}));
}

TEST_F(ContactTest, TriggerTriggerPairsReportButStaticPairsNever) {
    Trigger("zone");
    // The zone reaches from -1 to 1 and this one from -0.5 to 1.5 along x, so they do overlap, and
    // the silence below is due to both being static.
    Trigger("otherZone", Vector3(0.5f, 0, 0));  // static trigger over static trigger
    auto& wall = GameObject::Create("wall");    // static solid inside a static trigger
    wall.AddComponent<BoxCollider>();
    Steps(world, 3);
    EXPECT_TRUE(log.empty());

    // A trigger carried by a kinematic body against a static trigger does report.
    Rigidbody& carrier = Mover("carrier", Vector3(-5, 0, 0));
    carrier.gameObject().GetComponent<BoxCollider>()->SetIsTrigger(true);
    carrier.MovePosition(Vector3(0, 0, 0));
    Steps(world, 3);
    // Counted one by one because the order in which the two zones report is not fixed by this
    // test.
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerEnter:carrier"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "otherZone.TriggerEnter:carrier"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "carrier.TriggerEnter:zone"), 1);
}

TEST_F(ContactTest, DeactivationForgetsContactsWithoutExitAndReactivationEntersAgain) {
    Trigger("zone");
    Rigidbody& mover = Mover("mover", Vector3(0, 0, 0));
    Steps(world, 2);
    // The mover starts inside the zone, so one enter for each side is already logged.
    ASSERT_EQ(log.size(), 2u);
    log.clear();

    mover.gameObject().SetActive(false);
    Steps(world, 3);
    EXPECT_TRUE(log.empty()) << "no exit for a deactivated collider";

    // The contact was forgotten on deactivation, so the unchanged overlap counts as a new one and
    // both sides are told again.
    mover.gameObject().SetActive(true);
    Steps(world, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:mover", "mover.TriggerEnter:zone"}));
}

TEST_F(ContactTest, HandlerDeactivatingAColliderDropsItsPendingContacts) {
    struct DisableOnEnter : Component {
        GameObject* victim = nullptr;
        void OnTriggerEnter(Collider&) override { victim->SetActive(false); }
    };
    auto& zone = Trigger("zone");
    Rigidbody& first = Mover("first", Vector3(-5, 0, 0));
    Rigidbody& second = Mover("second", Vector3(5, 0, 0));
    zone.AddComponent<DisableOnEnter>().victim = &second.gameObject();
    // One step with both bodies still outside, so that the two contacts begin together in a later
    // step.
    Steps(world, 1);
    // The movers are 0.5 wide, so at -0.3 and 0.3 both lie within the zone and keep 0.1 apart from
    // each other. The counts below rely on the zone's contact with "first" being delivered before
    // the one with "second".
    first.MovePosition(Vector3(-0.3f, 0, 0));
    second.MovePosition(Vector3(0.3f, 0, 0));
    Steps(world, 2);
    // Both pairs began in the same step; the first handler switched "second" off, so its
    // own enter is never delivered.
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerEnter:second"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second.TriggerEnter:zone"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first.TriggerEnter:zone"), 1);
}

TEST_F(ContactTest, CollisionEnterCarriesTheOtherColliderPointsAndRelativeVelocity) {
    Floor();
    Rigidbody& ball = Ball("ball", Vector3(0, 5, 0));
    // The shared log keeps just names; the component's own list keeps the full Collision data
    // examined below.
    auto& ballLog = ball.gameObject().AddComponent<ContactLog>(&log);
    // Falling 4.5 m takes sqrt(2 * 4.5 / 9.81), about 0.96 s, and the steps have to cover more
    // than that.
    Steps(world, 100);
    // An ASSERT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(std::count(log.begin(), log.end(), "ball.CollisionEnter:Floor"), 1);
    const Collision& hit = ballLog.collisions.front();
    // The floor has no Rigidbody, so the collision identifies it by its game object alone.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.gameObject->name(), "Floor");
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts.front().point.y, 0, 0.2f);  // a fast ball sinks in a little
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f);      // from the floor towards the ball
    // Dropped 4.5 m: about 9.4 m/s at impact; the floor comes up at the ball.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 4.5f), 0.4f);
}

TEST_F(ContactTest, CollisionExitWhenBodiesSeparate) {
    Floor();
    Rigidbody& box = BoxBody("box", Vector3(0, 0.5f, 0));
    box.gameObject().AddComponent<ContactLog>(&log);
    Steps(world, 5);
    ASSERT_EQ(log, (std::vector<std::string>{"box.CollisionEnter:Floor"}));
    box.SetVelocity(Vector3(0, 8, 0));
    Steps(world, 10);
    // After the upward push the exit must be the latest entry, with no new enter behind it.
    EXPECT_EQ(log.back(), "box.CollisionExit:Floor");
}

TEST_F(ContactTest, IgnoreHeroLayerPassesThroughHeroesAndSwitchesAtOnce) {
    const int hero = Physics::NameToLayer("Hero");
    const int ignoreHero = Physics::NameToLayer("IgnoreHero");
    // A negative index is no usable layer, so the test stops here if either name is unknown.
    ASSERT_GE(hero, 0);
    ASSERT_GE(ignoreHero, 0);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(hero, ignoreHero));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, hero));

    Rigidbody& platform = BoxBody("heroBody", Vector3(0, 0, 0), Vector3(4, 1, 4));
    platform.SetIsKinematic(true);
    platform.gameObject().SetLayer(hero);
    Rigidbody& crate = BoxBody("crate", Vector3(0, 1.5f, 0));
    Steps(world, 30);
    // The platform's top is at 0.5 and half the crate adds another 0.5, which puts its centre at
    // 1.0.
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.05f) << "Default lands on a hero";

    crate.gameObject().SetLayer(ignoreHero);
    Steps(world, 1);
    // While the crate rested its speed was near zero, so a downward speed after a single step
    // shows that the old contact no longer holds it up.
    EXPECT_LT(crate.velocity().y, -0.1f) << "the switch takes effect on the next step";
    Steps(world, 30);
    EXPECT_LT(crate.transform().position().y, -0.5f) << "IgnoreHero falls through";
}

TEST_F(ContactTest, IgnoredColliderPairDoesNotTouch) {
    Floor();
    Rigidbody& below = BoxBody("below", Vector3(0, 0.5f, 0));
    Rigidbody& above = BoxBody("above", Vector3(0, 2, 0));
    // The pair ignores each other alone; both boxes still collide with the floor.
    Physics::IgnoreCollision(*below.gameObject().GetComponent<Collider>(),
                             *above.gameObject().GetComponent<Collider>());
    Steps(world, 60);
    // Half a box above the floor is 0.5. Had the two collided, the upper one would have come to
    // rest on the lower one at 1.5.
    EXPECT_NEAR(above.transform().position().y, 0.5f, 0.05f) << "falls through to the floor";
}

TEST_F(ContactTest, ChildTriggerFollowsItsBodyAndNeverTouchesIt) {
    auto& zone = Trigger("zone", Vector3(10, 0, 0));
    (void)zone;
    Rigidbody& body = Mover("body", Vector3(0, 0, 0));
    auto& sensor = body.gameObject().CreateChild("sensor");
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.SetIsTrigger(true);
    sensor.AddComponent<ContactLog>(&log);
    // The child has no Rigidbody of its own, so its collider belongs to the parent's. This is why
    // the overlap at the shared position stays silent.
    EXPECT_EQ(sensorBox.attachedRigidbody(), &body);
    Steps(world, 3);
    EXPECT_TRUE(log.empty()) << "a body's own trigger does not touch it";

    body.MovePosition(Vector3(10, 0, 0));
    Steps(world, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sensor.TriggerEnter:zone"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerEnter:sensor"), 1);
}

// A body's shape is the compound of its parts: a trigger names the parts it overlaps, as
// they come and go, while the body and the trigger keep still in between.
TEST_F(ContactTest, TriggerNamesEachPartOfABodyItOverlaps) {
    Trigger("zone", Vector3(0), Vector3(1));
    Rigidbody& body = Mover("body", Vector3(-5, 0, 0));
    body.gameObject().GetComponent<BoxCollider>()->SetSize(Vector3(0.2f));
    // Adds a child box 0.4 wide at the given offset along x. It has no body of its own and becomes
    // a part of the parent's shape.
    auto part = [&](const char* name, float x) -> GameObject& {
        auto& child = body.gameObject().CreateChild(name);
        child.transform().SetLocalPosition(Vector3(x, 0, 0));
        child.AddComponent<BoxCollider>().SetSize(Vector3(0.4f));
        return child;
    };
    part("left", -1.2f);
    GameObject& right = part("right", 1.2f);
    Steps(world, 2);
    log.clear();

    // At -1.2 the right part sits at 0 and spans -0.2 to 0.2, inside the zone's -0.5 to 0.5. The
    // body's own box stays around -1.2 and the left part is at -2.4.
    body.MovePosition(Vector3(-1.2f, 0, 0));  // only the right part reaches the zone
    Steps(world, 5);
    // The body carries a ContactLog too, but the list shows that it hears nothing of a contact
    // made by its child.
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:right"}));
    log.clear();

    right.SetActive(false);
    Steps(world, 3);
    EXPECT_TRUE(log.empty()) << "a part switched off is forgotten without an exit";

    // The body goes from -1.2 to 1.2 in one move, so its own small box is not reported as passing
    // through the zone.
    body.MovePosition(Vector3(1.2f, 0, 0));  // now the left part
    Steps(world, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"zone.TriggerEnter:left"}));
}

TEST_F(ContactTest, TriggerFlagSetOnTheFirstFrameMakesASolidColliderATrigger) {
    // Start runs after the collider was added as a solid one, so the change has to reach a
    // collider that already exists.
    struct MakeTrigger : Component {
        void Start() override { gameObject().GetComponent<Collider>()->SetIsTrigger(true); }
    };
    auto& zone = GameObject::Create("zone");
    zone.AddComponent<BoxCollider>().SetSize(Vector3(4, 1, 4));
    zone.AddComponent<MakeTrigger>();
    zone.AddComponent<ContactLog>(&log);
    Rigidbody& ball = Ball("ball", Vector3(0, 2, 0));
    Steps(world, 60);
    // A solid box would have stopped the ball with its centre at 1.0, the box's top at 0.5 plus
    // the radius.
    EXPECT_LT(ball.transform().position().y, -1.0f) << "falls through the trigger";
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerEnter:ball"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "zone.TriggerExit:ball"), 1);
}

// A box asleep on the floor, with a trigger of its own, inside a static zone. Resting
// colliders are left out of the pair work; what touches must still report exactly as
// before, whoever moves and whenever the pairs are rebuilt.
TEST_F(ContactTest, RestingCollidersKeepTheirContactsAndSeeWhatMovesNearThem) {
    // The floor logs as well, so a repeated enter or a false exit between it and the sleeping box
    // would show up.
    auto& floor = Floor();
    floor.AddComponent<ContactLog>(&log);
    GameObject& zone = Trigger("zone", Vector3(0, 0.5f, 0), Vector3(3));
    Rigidbody& box = BoxBody("box", Vector3(0, 0.5f, 0));
    box.gameObject().AddComponent<ContactLog>(&log);
    auto& hold = box.gameObject().CreateChild("hold");
    // The hold spans z -1.3 to -0.7 and y 0.2 to 0.8. That keeps it clear of its own box and of
    // the floor, but inside the zone.
    hold.transform().SetLocalPosition(Vector3(0, 0, -1));
    auto& holdBox = hold.AddComponent<BoxCollider>();
    holdBox.SetIsTrigger(true);
    holdBox.SetSize(Vector3(0.6f));
    hold.AddComponent<ContactLog>(&log);
    Steps(world, 60);
    // The cases below are about a sleeping box, so there is no point in going on if it is awake.
    ASSERT_TRUE(box.IsSleeping());
    log.clear();

    // Set by the second case and used by the third, so the cases build on one another and must run
    // in the listed order.
    Rigidbody* visitor = nullptr;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> reported;  // sorted
    };
    // The visitor spans z -1.45 to -0.95, so it overlaps the hold and the zone but not the box,
    // which ends at -0.5. That makes two pairs with two sides each, hence four entries. Rebuilding
    // the pairs must give neither exits nor fresh enters, whereas moving the zone away gives real
    // exits.
    const std::vector<Case> cases{
        {"all at rest", [] {}, {}},
        {"a kinematic body steps into the hold",
         [&] { visitor = &Mover("visitor", Vector3(0, 0.5f, -1.2f)); },
         {"hold.TriggerEnter:visitor", "visitor.TriggerEnter:hold", "visitor.TriggerEnter:zone",
          "zone.TriggerEnter:visitor"}},
        {"and out again",
         [&] { visitor->MovePosition(Vector3(0, 0.5f, -6)); },
         {"hold.TriggerExit:visitor", "visitor.TriggerExit:hold", "visitor.TriggerExit:zone",
          "zone.TriggerExit:visitor"}},
        {"the box's pairs rebuilt while it sleeps", [&] { box.gameObject().SetLayer(1); }, {}},
        {"the zone moved off the sleeping box",
         [&] { zone.transform().SetPosition(Vector3(10, 0.5f, 0)); },
         {"box.TriggerExit:zone", "hold.TriggerExit:zone", "zone.TriggerExit:box", "zone.TriggerExit:hold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        Steps(world, 3);
        // Sorted on both sides, since these cases are about which contacts are reported and not
        // about their order.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, c.reported);
        // Reporting a contact must not wake the box, and the next case needs it asleep as well.
        EXPECT_TRUE(box.IsSleeping());
        log.clear();
    }
}
