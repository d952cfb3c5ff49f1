/*
 * Runs the 2D physics through the engine: objects come from scene text or the fixture's helpers,
 * frames are stepped at the fixed time step, and positions, velocities and query results are
 * compared with values worked out by hand. The fixture ties one frame to one physics step, so a
 * step count is also a time: 50 steps make one second. Physics2D is reached through static calls,
 * so its state is reset around each test. Several tests query right after a change, without a
 * frame between, and so require queries to see the change at once.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/Layers.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/Physics.h"

namespace fv {

// TEST_F builds a fresh fixture for each test, but that does not clear what Physics2D holds
// statically. The reset in SetUp comes before the start scene and the one in TearDown after the
// engine's own teardown.
class Physics : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics2D::reset();
        StartAt("Empty");
        driver.setFrameTime(Time::kFixedStep);  // one physics step per frame
    }
    void TearDown() override {
        EngineTest::TearDown();
        Physics2D::reset();
    }
    // Runs frames and checks that each took exactly one physics step.
    void steps(int n) {
        // Compares the difference rather than the count itself, so it can be called repeatedly
        // within a test. It holds only while the frame time equals the fixed step and the time
        // scale is 1; a failed ASSERT ends this helper but not the calling test.
        int64_t before = Physics2D::stepCount();
        driver.step(n);
        ASSERT_EQ(Physics2D::stepCount() - before, n);
    }
    GameObject* object(const char* name, Vec2 at, GameObject* parent = nullptr) {
        GameObject* o = World::get().createObject(name, parent);
        o->transform().setPosition({at.x, at.y, 0});
        return o;
    }
    // The size is written after the component has been added, so the collider has to pick up a
    // field changed later. Tests set isTrigger and polygon points the same way.
    BoxCollider2D* box(GameObject* o, Vec2 size) {
        auto* b = o->addComponent<BoxCollider2D>();
        b->size = size;
        return b;
    }
    Rigidbody2D* body(GameObject* o, const char* type = "dynamic") {
        auto* rb = o->addComponent<Rigidbody2D>();
        rb->setBodyType(type);
        return rb;
    }
    // Loads scene text, expects no error and puts the first root into the world. Only that root is
    // added, so the text should hold a single top-level object. Returns null when loading gave no
    // roots, and callers use the result unchecked.
    GameObject* build(const std::string& json) {
        std::string err;
        auto roots = SceneLoader::buildFromText("physics.json", json, err);
        EXPECT_EQ(err, "");
        if (roots.empty()) return nullptr;
        // The plain pointer is taken before the move hands the root over to the world, since
        // roots[0] no longer holds the object afterwards.
        GameObject* o = roots[0].get();
        World::get().addRoot(std::move(roots[0]));
        return o;
    }
    static float y(GameObject* o) { return o->transform().position().y; }
};

TEST_F(Physics, ABodyFromSceneDataFallsByHalfGTSquaredAndComesToRestOnAStaticBox) {
    GameObject* crate = build(R"({"objects": [{"name": "Crate", "transform": {"position": [0, 7]},
        "components": [{"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 3},
                       {"type": "BoxCollider2D", "size": [1, 1]}]}]})");
    build(R"({"objects": [{"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]}]})");
    // The fall to rest is 6 units and takes about 1.1 seconds, so after 50 steps the crate is
    // still in the air. The tolerance leaves room for stepwise integration: adding gravity to the
    // velocity before each move gives 9.81 * 0.0004 * 1275 = 5.003 instead of 4.905.
    steps(50);
    EXPECT_NEAR(7 - y(crate), 9.81 * 0.5, 0.15) << "one second of free fall";
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().y, -9.81, 0.05);
    // The crate lands a few steps into this run and has the rest of it to settle. Its centre rests
    // at 0.5 for the floor's top plus 0.5 for its own half height.
    steps(150);
    EXPECT_NEAR(y(crate), 1.0, 0.02) << "resting on the floor's top at 0.5";
    EXPECT_NEAR(crate->getComponent<Rigidbody2D>()->velocity().y, 0, 0.01);
    EXPECT_NEAR(crate->transform().rotation(), 0, 0.1);
}

TEST_F(Physics, SceneDataRejectsAnUnknownBodyKindAndSetsTheWorldGravity) {
    std::string err;
    // The returned roots are ignored; this part checks only that the error names the field.
    SceneLoader::buildFromText(
        "bad.json",
        R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "bodyType": "floaty"}]}]})",
        err);
    EXPECT_NE(err.find("bodyType"), std::string::npos) << err;
    build(
        R"({"objects": [{"name": "W", "components": [{"type": "PhysicsSettings2D", "gravity": [2, 0]}]}]})");
    GameObject* ball = object("Ball", {0, 0});
    ball->addComponent<CircleCollider2D>();
    body(ball);
    steps(50);
    // Gravity of 2 along x for one second moves the ball 0.5 * 2 * 1 = 1. The y check shows that
    // the scene's gravity replaced the default instead of being added to it.
    EXPECT_NEAR(ball->transform().position().x, 1.0, 0.05);
    EXPECT_NEAR(y(ball), 0, 1e-6);
}

// A damaged number in a body, a shape or the world's settings is a load error
// that names the file, the object and the field; it never reaches the physics,
// which stops the program on a negative damping or a value that is not finite.
TEST_F(Physics, DamagedPhysicsValuesAreLoadErrorsNamingFileObjectAndField) {
    struct Case {
        const char* component;
        const char* field;
        const char* message;
    };
    // Values such as 1e39 are finite as a double but beyond the largest float, about 3.4e38, so
    // they would turn infinite if narrowed without a range check. The negative cases fit a float
    // and break the field's own lower limit instead.
    const Case cases[] = {
        {R"({"type": "Rigidbody2D", "angularDamping": -0.5})", "Rigidbody2D.angularDamping",
         "must be at least 0, not -0.5"},
        {R"({"type": "Rigidbody2D", "linearDamping": -1})", "Rigidbody2D.linearDamping", "at least 0"},
        {R"({"type": "Rigidbody2D", "mass": -2})", "Rigidbody2D.mass", "at least 0"},
        {R"({"type": "Rigidbody2D", "mass": 1e39})", "Rigidbody2D.mass", "out of range"},
        {R"({"type": "Rigidbody2D", "gravityScale": -1e300})", "Rigidbody2D.gravityScale", "out of range"},
        {R"({"type": "CircleCollider2D", "radius": 1e39})", "CircleCollider2D.radius", "out of range"},
        {R"({"type": "BoxCollider2D", "size": [1, 1e300]})", "BoxCollider2D.size", "out of range"},
        {R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [1e40, 1]]})",
         "PolygonCollider2D.points", "out of range"},
        {R"({"type": "PhysicsSettings2D", "gravity": [0, -1e39]})", "PhysicsSettings2D.gravity",
         "out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        std::string err;
        // The faulty component sits on a child, so the error has to give the whole path
        // Holder/Dish and not just the object's own name.
        auto roots = SceneLoader::buildFromText(
            "MixSlush.json",
            std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Dish", "components": [)") +
                c.component + "]}]}]}",
            err);
        EXPECT_TRUE(roots.empty());
        // Each of the four parts must appear somewhere in the message; their order and the words
        // between them are left open.
        for (const std::string& f : {std::string("MixSlush.json"), std::string("object \"Holder/Dish\""),
                                     "field \"" + std::string(c.field) + "\"", std::string(c.message)})
            EXPECT_NE(err.find(f), std::string::npos) << "\"" << f << "\" in: " << err;
    }
    // A position or a scale out of a float's range is refused too, and so is
    // an animation that would move a body there: a body there would stop the physics.
    const struct {
        const char* scene;
        const char* message;
    } outOfRange[] = {
        {R"({"objects": [{"name": "Far", "transform": {"position": [1e39, 0]}, "components": [{"type": "Rigidbody2D"}]}]})",
         "field \"transform.position\": number out of range"},
        {R"({"objects": [{"name": "Big", "transform": {"scale": 1e39}}]})",
         "field \"transform.scale\": number out of range"},
        {R"({"objects": [{"name": "Slide", "components": [
        {"type": "Rigidbody2D"},
        {"type": "Animator", "controller": {"states": {"Go": {"clip": {"tracks": [
            {"property": "position", "keys": [[0, 0, 0], [1, 1e39, 0]]}]}}}}}]}]})",
         "field \"Animator.controller\": number out of range"},
    };
    for (const auto& c : outOfRange) {
        std::string err;
        SceneLoader::buildFromText("t.json", c.scene, err);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }

    // The edges are fine: no damping, no mass, a body that floats up.
    GameObject* balloon = build(R"({"objects": [{"name": "Balloon", "components": [
        {"type": "Rigidbody2D", "mass": 0, "linearDamping": 0, "angularDamping": 0, "gravityScale": -1},
        {"type": "CircleCollider2D", "radius": 0.5}]}]})");
    steps(50);
    EXPECT_NEAR(y(balloon), 9.81 * 0.5, 0.15) << "one second of rising";
}
// Gravity belongs to the scene: one that switches it off or tips it leaves
// the next scene, which says nothing about gravity, with the usual pull.
TEST_F(Physics, EverySceneStartsWithTheDefaultGravityBeforeItsOwnSettings) {
    const auto settings = [](const char* gravity) {
        return std::string(R"({"objects": [{"name": "World",
            "components": [{"type": "PhysicsSettings2D", "gravity": )") +
               gravity + "}]}]}";
    };
    AddScene("Floating", settings("[0, 0]"));
    AddScene("Sideways", settings("[2, 0]"));
    AddScene("Plain", R"({"objects": [{"name": "Ball",
        "components": [{"type": "Rigidbody2D", "bodyType": "dynamic"}, {"type": "CircleCollider2D"}]}]})");
    driver.step();
    const Vec2 usual{0, -9.81f};
    EXPECT_EQ(Physics2D::defaultGravity(), usual);
    // Each Plain entry follows a scene that changed gravity, and Sideways follows Plain, so both a
    // leftover value and a setting that fails to apply would show.
    const std::pair<const char*, Vec2> scenes[] = {
        {"Floating", {0, 0}}, {"Plain", usual}, {"Sideways", {2, 0}}, {"Floating", {0, 0}}, {"Plain", usual},
    };
    for (const auto& [scene, gravity] : scenes) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(World::get().loadScene(scene));
        steps(1);
        // The name is checked after the frame, so a load that takes effect during that frame also
        // passes.
        ASSERT_EQ(World::get().sceneName(), scene);
        EXPECT_EQ(Physics2D::gravity(), gravity);
        // Only the Plain scene has a Ball; the others end with the gravity check. The ball has
        // already fallen for one step, so the speed gained is measured from that point: 50 * 0.02
        // * 9.81 = 9.81.
        if (GameObject* ball = find("Ball")) {
            auto* rb = ball->getComponent<Rigidbody2D>();
            Vec2 before = rb->velocity();
            steps(50);
            EXPECT_NEAR(rb->velocity().y - before.y, -9.81, 0.05) << "one second of free fall";
            EXPECT_NEAR(rb->velocity().x, 0, 1e-6);
        }
    }
}

TEST_F(Physics, AKinematicBodyAtZeroVelocityStaysPutAndRidesWithItsMovingParent) {
    GameObject* dish = object("Dish", {0, 0});
    GameObject* piece = object("Piece", {1, 0}, dish);
    box(piece, {0.5f, 0.5f});
    Rigidbody2D* rb = body(piece, "kinematic");
    steps(20);
    EXPECT_EQ(piece->transform().position().xy(), (Vec2{1, 0}));
    // Moves and turns the parent a little before every step, so the body has to follow
    // continuously. After 20 rounds the dish is at (2, 0) and turned by 90 degrees, which carries
    // the piece's local (1, 0) to (2, 1).
    for (int i = 0; i < 20; ++i) {
        dish->transform().setPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        dish->transform().setLocalRotation(4.5f * static_cast<float>(i + 1));
        steps(1);
    }
    Vec2 expected = dish->transform().localToWorld().apply({1, 0});
    EXPECT_NEAR(rb->position().x, expected.x, 1e-4);
    EXPECT_NEAR(rb->position().y, expected.y, 1e-4);
    // Position alone could be right while the collision shape lags behind, so the query must find
    // the shape at the new place and nothing at the old one.
    EXPECT_EQ(Physics2D::overlapPoint(expected), piece->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::overlapPoint({1, 0}), nullptr) << "the shape left its old place";
}

TEST_F(Physics, AShapeWithoutABodyFollowsItsObjectsPositionRotationAndScale) {
    struct Case {
        const char* what;
        Vec2 position;
        float rotation;
        Vec2 scale;
        Vec2 inside, outside;
    };
    // Each pair of points tells the changed shape from the unchanged one. A unit box turned by 45
    // degrees reaches 0.707 along x, so 0.65 is inside, while (0.45, 0.45) lies 0.636 out along a
    // side's normal, past the half width of 0.5. In the canvas case, 140 units at a scale of 1/140
    // make a box one unit wide.
    const Case cases[] = {
        {"moved", {5, 0}, 0, {1, 1}, {5.4f, 0}, {0, 0}},
        {"rotated", {0, 0}, 45, {1, 1}, {0.65f, 0}, {0.45f, 0.45f}},
        {"scaled", {0, 0}, 0, {3, 1}, {1.2f, 0}, {0, 0.7f}},
        {"UI units under a 1/140 canvas", {0, 0}, 0, {1.0f / 140, 1.0f / 140}, {0.45f, 0}, {0.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* canvas = object("Canvas", {0, 0});
        GameObject* o = object("Shape", {0, 0}, canvas);
        auto* shape = box(o, {1, 1});
        // Querying before the change makes sure the shape is already in the physics world, so the
        // later queries test an update and not a first creation. No frame runs in between.
        EXPECT_EQ(Physics2D::overlapPoint({0, 0}), shape);
        canvas->transform().setLocalScale({c.scale.x, c.scale.y, 1});
        if (c.scale.x < 0.1f) shape->size = {140, 140};
        o->transform().setPosition({c.position.x, c.position.y, 0});
        o->transform().setLocalRotation(c.rotation);
        EXPECT_EQ(Physics2D::overlapPoint(c.inside), shape);
        EXPECT_EQ(Physics2D::overlapPoint(c.outside), nullptr);
        // No frame follows, yet the next round queries the origin again and must get its own new
        // shape, so a destroyed object has to leave the queries at once.
        World::get().Destroy(canvas);
    }
}

TEST_F(Physics, ATriggerIsFoundByPointQueriesOnItsLayerButStopsNothing) {
    GameObject* zone = object("Zone", {0, 0});
    zone->layer = Layers::index("Decoration");
    box(zone, {4, 1})->isTrigger = true;
    // The zone reaches from -2 to 2 along x, so (1, 0) is inside and (3, 0) is outside. Without a
    // mask the query covers the Decoration layer too.
    EXPECT_EQ(Physics2D::overlapPoint({1, 0}), zone->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::overlapPoint({1, 0}, Layers::Mask({"Decoration"})),
              zone->getComponent<Collider2D>());
    EXPECT_EQ(Physics2D::overlapPoint({1, 0}, Layers::Mask({"Default", "UI"})), nullptr);
    EXPECT_EQ(Physics2D::overlapPoint({3, 0}), nullptr);
    GameObject* ball = object("Ball", {0, 2});
    ball->addComponent<CircleCollider2D>();
    body(ball);
    // 60 steps are 1.2 seconds, a fall of about 7 from a height of 2. A solid zone would have held
    // the ball above 0.
    steps(60);
    EXPECT_LT(y(ball), -2) << "fell through the trigger";
}

TEST_F(Physics, ACircleQueryReturnsEveryShapeInRangeInCreationOrderAndARayOfZeroLengthPicksTheShapeUnderIt) {
    GameObject* a = object("A", {0.3f, 0});
    GameObject* b = object("B", {-0.3f, 0});
    GameObject* c = object("C", {0, 0.3f});
    GameObject* far = object("Far", {3, 0});
    GameObject* hidden = object("OtherLayer", {0, 0});
    hidden->layer = Layers::index("UI");
    // The colliders are made in the order C, A, B while the objects were made A, B, C. The
    // expected list therefore shows that the collider's creation decides the order, not the
    // object's.
    auto* sc = c->addComponent<CircleCollider2D>();  // made first
    auto* sa = box(a, {0.2f, 0.2f});
    auto* sb = b->addComponent<CircleCollider2D>();
    sb->isTrigger = true;
    box(far, {1, 1});
    box(hidden, {1, 1});
    std::vector<Collider2D*> expected{sc, sa, sb};
    // The query only has to touch a shape: A's box starts at x = 0.2, inside the radius of 0.25,
    // though its centre at 0.3 is not. Far begins at 2.5 and stays out; the box on the UI layer is
    // the fourth hit once the mask is dropped.
    EXPECT_EQ(Physics2D::overlapCircleAll({0, 0}, 0.25f, Layers::Mask({"Default"})), expected);
    EXPECT_EQ(Physics2D::overlapCircleAll({0, 0}, 0.25f).size(), 4u) << "all layers";

    RaycastHit2D hit = Physics2D::raycast({3.2f, 0.1f}, {0, 0});
    EXPECT_EQ(hit.collider, far->getComponent<Collider2D>());
    EXPECT_EQ(hit.object, far);
    EXPECT_FALSE(Physics2D::raycast({5, 5}, {0, 0}));
    // Far's right face is at 3.5, so a ray from x = 6 going left travels 2.5. The same ray pointed
    // right finds nothing.
    RaycastHit2D ray = Physics2D::raycast({6, 0}, {-1, 0}, 10);
    EXPECT_EQ(ray.object, far);
    EXPECT_NEAR(ray.distance, 2.5f, 1e-3);
    EXPECT_FALSE(Physics2D::raycast({6, 0}, {1, 0}, 10));
}

TEST_F(Physics, AConcavePolygonHasItsNotchFree) {
    GameObject* l = object("L", {0, 0});
    auto* poly = l->addComponent<PolygonCollider2D>();
    // The first two points queried lie in the two arms and the third in the notch between them. A
    // convex hull of the corners would reach the third point's edge line x + y = 3, so a free
    // notch needs the arms built as separate pieces.
    poly->points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};  // clockwise L
    EXPECT_EQ(Physics2D::overlapPoint({0.5f, 1.5f}), poly);
    EXPECT_EQ(Physics2D::overlapPoint({1.5f, 0.5f}), poly);
    EXPECT_EQ(Physics2D::overlapPoint({1.5f, 1.5f}), nullptr);
}

TEST_F(Physics, ADisabledShapeOrAnInactiveObjectIsOutOfTheWorldAndOutOfQueries) {
    struct Case {
        const char* what;
        void (*off)(GameObject* floor, GameObject* holder);
        void (*on)(GameObject* floor, GameObject* holder);
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers; each gets
    // both objects and uses the one it switches.
    const Case cases[] = {
        {"shape disabled",
         [](GameObject* f, GameObject*) { f->getComponent<Collider2D>()->setEnabled(false); },
         [](GameObject* f, GameObject*) { f->getComponent<Collider2D>()->setEnabled(true); }},
        {"object inactive", [](GameObject* f, GameObject*) { f->setActive(false); },
         [](GameObject* f, GameObject*) { f->setActive(true); }},
        {"parent inactive", [](GameObject*, GameObject* h) { h->setActive(false); },
         [](GameObject*, GameObject* h) { h->setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = object("Holder", {0, 0});
        GameObject* floor = object("Floor", {0, 0}, holder);
        box(floor, {10, 1});
        GameObject* ball = object("Ball", {0, 2});
        ball->addComponent<CircleCollider2D>();
        body(ball);
        c.off(floor, holder);
        EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
        EXPECT_TRUE(Physics2D::overlapCircleAll({0, 0}, 0.1f).empty());
        // In 0.8 seconds the ball falls a little over 3, to about -1.2. That also takes it clear
        // of the origin, so the query after switching the floor back on can only meet the floor.
        steps(40);
        EXPECT_LT(y(ball), 0) << "fell through; the floor would hold it at 1";
        c.on(floor, holder);
        EXPECT_EQ(Physics2D::overlapPoint({0, 0}), floor->getComponent<Collider2D>());
        World::get().Destroy(holder);
        World::get().Destroy(ball);
        driver.step();
    }
}

TEST_F(Physics, ABodyOnAnInactiveObjectStopsAndStartsAfreshWhenActiveAgain) {
    GameObject* ball = object("Ball", {0, 0});
    ball->addComponent<CircleCollider2D>();
    Rigidbody2D* rb = body(ball);
    steps(25);
    float at = y(ball);
    ball->setActive(false);
    steps(25);
    // Compared exactly: an inactive body must not move at all, not even by rounding.
    EXPECT_EQ(y(ball), at);
    ball->setActive(true);
    // The ball was falling at about 4.9 when it was switched off. That speed must be gone before
    // any step runs, and the step after it shows that gravity acts again.
    EXPECT_EQ(rb->velocity().y, 0);
    steps(1);
    EXPECT_LT(y(ball), at);
}

TEST_F(Physics, ABodyCanBeHeldKinematicOrAsleepAndLetGoAgain) {
    struct Case {
        const char* what;
        void (*hold)(Rigidbody2D&);
        void (*release)(Rigidbody2D&);
    };
    const Case cases[] = {
        {"kinematic",
         [](Rigidbody2D& rb) {
             // A kinematic body ignores gravity but still moves by its velocity, so the falling
             // speed is cleared first; otherwise the piece would drift on during the hold.
             rb.setVelocity({});
             rb.setBodyType("kinematic");
         },
         [](Rigidbody2D& rb) { rb.setBodyType("dynamic"); }},
        {"asleep", [](Rigidbody2D& rb) { rb.sleep(); }, [](Rigidbody2D& rb) { rb.wakeUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = object("Piece", {0, 0});
        box(o, {1, 1});
        Rigidbody2D* rb = body(o);
        rb->setMass(2);
        steps(5);
        c.hold(*rb);
        float at = y(o);
        steps(25);
        // Held means the very same height after half a second, so there is no tolerance. After the
        // release, five steps are enough to show a fall.
        EXPECT_EQ(y(o), at);
        c.release(*rb);
        EXPECT_FALSE(rb->isSleeping());
        steps(5);
        EXPECT_LT(y(o), at);
        World::get().Destroy(o);
    }
}

TEST_F(Physics, AForceActsForOneStepAndChangesVelocityByForceOverMassTimesTheStep) {
    GameObject* o = object("Handle", {0, 0});
    box(o, {1, 1});
    Rigidbody2D* rb = body(o);
    rb->gravityScale = 0;
    rb->mass = 2;
    rb->angularDamping = 0;
    steps(1);
    rb->AddForce({10, -4});
    steps(1);
    // 10 / 2 * 0.02 = 0.1 along x and -4 / 2 * 0.02 = -0.04 along y. Gravity is off, so nothing
    // else adds to the velocity.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * 0.02f, 1e-5);
    EXPECT_NEAR(rb->velocity().y, -4.0f / 2 * 0.02f, 1e-5);
    steps(3);
    // A force that stayed on would have brought the speed to 0.4 after three more steps.
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5) << "no force left over";
}

TEST_F(Physics, ABodySteeredBySettingItsVelocityStopsAgainstASolidShape) {
    GameObject* wall = object("Wall", {3, 0});
    box(wall, {1, 4});
    GameObject* o = object("Decoration", {0, 0});
    o->addComponent<CircleCollider2D>()->radius = 0.5f;
    Rigidbody2D* rb = body(o);
    rb->gravityScale = 0;
    // The velocity is written again before every step, so contact has to stop the body each time
    // anew. Unhindered it would travel 10 * 1.2 = 12; the wall holds its centre at 2.5 - 0.5 = 2.
    for (int i = 0; i < 60; ++i) {
        rb->setVelocity({10, 0});
        steps(1);
    }
    EXPECT_NEAR(o->transform().position().x, 2.0f, 0.05f) << "touching the wall's face at 2.5";
}

TEST_F(Physics, ABodyReparentedMidFallKeepsItsWorldPoseAndItsMotion) {
    GameObject* moved = object("Moved", {0, 10});
    // The twin falls the same way but is never reparented, so it serves as the reference for the
    // undisturbed motion.
    GameObject* twin = object("Twin", {5, 10});
    for (GameObject* o : {moved, twin}) {
        box(o, {1, 1});
        body(o);
    }
    // The new parent is shifted, turned and scaled, so mixing up local and world values in any of
    // the three would show in the results.
    GameObject* blender = object("BlenderParent", {3, 2});
    blender->transform().setLocalRotation(30);
    blender->transform().setLocalScale({2, 2, 1});
    steps(25);
    Vec3 before = moved->transform().position();
    moved->setParent(blender, true);
    EXPECT_NEAR(moved->transform().position().x, before.x, 1e-4);
    EXPECT_NEAR(moved->transform().position().y, before.y, 1e-4);
    steps(25);
    // Had the body lost its speed of about 4.9 at the change of parent, it would now be some 2.4
    // units above the twin. A fall taken in the parent's turned axes would also move x away from
    // 0.
    EXPECT_NEAR(y(moved), y(twin), 1e-3);
    EXPECT_NEAR(moved->transform().position().x, 0, 1e-3);
    EXPECT_NEAR(moved->transform().rotation(), 0, 1e-2);
}

TEST_F(Physics, AtTimeScaleZeroNoStepIsTakenAndNothingMoves) {
    GameObject* o = object("Ball", {0, 0});
    o->addComponent<CircleCollider2D>();
    body(o);
    Time::setTimeScale(0);
    int64_t before = Physics2D::stepCount();
    // Calls the driver directly, because steps() demands one physics step per frame and here there
    // must be none.
    driver.step(60);
    EXPECT_EQ(Physics2D::stepCount(), before);
    EXPECT_EQ(y(o), 0);
    Time::setTimeScale(1);
    driver.step(1);
    EXPECT_LT(y(o), 0);
}

TEST_F(Physics, TheSameInputsGiveTheSameResults) {
    // Builds a pile of alternating boxes and circles, offset and turned so that they collide
    // unevenly, and returns x, y and rotation for each piece. Small differences in contact order
    // or rounding can grow in such a pile.
    auto run = [&] {
        box(object("Floor", {0, 0}), {10, 1});
        std::vector<GameObject*> pile;
        for (int i = 0; i < 6; ++i) {
            GameObject* o =
                object("Piece", {0.3f * static_cast<float>(i % 3), 1.5f + 1.1f * static_cast<float>(i)});
            o->transform().setLocalRotation(17.0f * static_cast<float>(i));
            if (i % 2)
                o->addComponent<CircleCollider2D>();
            else
                box(o, {1, 0.6f});
            body(o);
            pile.push_back(o);
        }
        steps(100);
        std::vector<float> out;
        for (GameObject* o : pile)
            out.insert(out.end(), {o->transform().position().x, y(o), o->transform().rotation()});
        return out;
    };
    std::vector<float> first = run();
    // The scene change and a frame come before the reset, and the second run then builds
    // everything again in the same order.
    World::get().loadScene("Empty");
    driver.step();
    Physics2D::reset();
    // Compares the floats exactly, since the promise is identical results and not merely close
    // ones.
    EXPECT_EQ(run(), first);
}

}  // namespace fv
