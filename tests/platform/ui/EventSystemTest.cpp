/*
 * Checks how raw pointer input turns into component events and into the answers of the button
 * polls. The fixture builds a Row with a Cell inside it and a Glass picture on top, and small
 * recording components note what reaches them. Tests queue presses, moves and releases and then
 * step frames, so both the order of events and the frame in which they arrive can be compared. The
 * last test covers the conversion between screen, world and UI units.
 */
#include "EngineTest.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UI.h"

namespace fv {

namespace {
// Records the pointer events that reach it.
class Recorder : public Component {
public:
    std::vector<std::string> got;
    bool drags = true;
    // The mask tells the event system which events this component takes. With drags off the
    // component is passed over for drags, so they go to a parent.
    unsigned pointerEvents() const override {
        return kPointerDown | kPointerUp | kPointerClick | (drags ? kBeginDrag | kDrag | kEndDrag : 0u);
    }
    void OnPointerDown(PointerEvent&) override { got.push_back("down"); }
    void OnPointerUp(PointerEvent&) override { got.push_back("up"); }
    void OnPointerClick(PointerEvent&) override { got.push_back("click"); }
    void OnBeginDrag(PointerEvent&) override { got.push_back("begin"); }
    void OnDrag(PointerEvent&) override { got.push_back("drag"); }
    void OnEndDrag(PointerEvent&) override { got.push_back("end"); }
    static void Describe(ComponentInfo<Recorder>&) {}
};
// A picture that touches pass through.
class SeeThrough : public Component {
public:
    bool VetoesRaycast() const override { return true; }
    static void Describe(ComponentInfo<SeeThrough>&) {}
};
// Records, frame by frame, what the button polls say during Update.
class PollRecorder : public Component {
public:
    std::vector<std::string> got;
    // Adds one entry per frame, an empty one when no poll is true, so the position in the list is
    // the frame number.
    void Update() override {
        std::string seen;
        if (Input::getMouseButtonDown()) seen += "pressed ";
        if (Input::getMouseButton()) seen += "held ";
        if (Input::getMouseButtonUp()) seen += "released ";
        got.push_back(seen);
    }
};
}  // namespace

class Pointer : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The scene text below names these types, so they must be registered before it is built.
        RegisterComponent<Recorder>("Recorder");
        RegisterComponent<SeeThrough>("SeeThrough");
        StartAt("Empty");  // an empty scene with a camera
        std::string err;
        // Cell and Glass are the same size and share the centre, and Glass comes later, so it lies
        // on top. A touch there meets Glass, then Cell, then Row.
        auto roots = SceneLoader::buildFromText(
            "t.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Row", "rect": {"size": [600, 300]}, "components": [{"type": "Image"}, {"type": "Recorder"}],
             "children": [{"name": "Cell", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Recorder", "comment": "no drags"}]}]},
            {"name": "Glass", "rect": {"size": [100, 100], "position": [0, 0]}, "components": [{"type": "Image"}, {"type": "SeeThrough"}]}]}]})",
            err);
        ASSERT_EQ(err, "");
        World::get().addRoot(std::move(roots[0]));
        row = find("Canvas/Row")->getComponent<Recorder>();
        cell = find("Canvas/Row/Cell")->getComponent<Recorder>();
        // This line, not the comment in the scene text, is what stops the cell from taking drags.
        cell->drags = false;
        centre = Driver::screenOf(*find("Canvas/Row/Cell"));
        driver.step();
    }
    Recorder *row = nullptr, *cell = nullptr;
    Vec2 centre;
};

TEST_F(Pointer, ATapClicksTheTopMostTargetThroughAVetoedPicture) {
    driver.tapAt(centre);
    EXPECT_EQ(cell->got, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(row->got.empty());
}

// A fast click or a child's quick tap in a window can put the press and the
// release into the same frame; each still gets a frame of its own.
TEST_F(Pointer, APressAndReleaseQueuedInOneFrameActLikeATap) {
    auto* polls = find("Canvas/Row/Cell")->addComponent<PollRecorder>();
    driver.step();
    // The frame just stepped has already added an entry that belongs to none of the cases.
    polls->got.clear();
    const std::vector<std::vector<RawPointer::Kind>> frames = {
        {RawPointer::Down, RawPointer::Up},
        {RawPointer::Down, RawPointer::Move, RawPointer::Up, RawPointer::Down, RawPointer::Up},
    };
    // A bar marks the end of a frame. A release waits for the frame after its press, but a new
    // press may share the frame of the release before it. In the second row the frames therefore
    // hear down, then up, click and down, then up and click, then nothing.
    const std::vector<std::vector<std::string>> heard = {
        {"down", "|", "up", "click", "|", "|"},
        {"down", "|", "up", "click", "down", "|", "up", "click", "|", "|"},
    };
    const std::vector<std::vector<std::string>> polled = {
        {"pressed held ", "released ", ""},
        {"pressed held ", "pressed held released ", "released ", ""},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        cell->got.clear();
        polls->got.clear();
        for (RawPointer::Kind k : frames[i]) Input::queuePointer(k, centre);
        // Runs one frame per expected poll entry, three and then four, the last of which must be
        // quiet.
        for (size_t f = 0; f < polled[i].size(); ++f) {
            driver.step();
            cell->got.push_back("|");
        }
        EXPECT_EQ(cell->got, heard[i]);
        EXPECT_EQ(polls->got, polled[i]);
    }
    EXPECT_TRUE(row->got.empty());
}

TEST_F(Pointer, ADragPastTheThresholdGoesToTheNearestDragHandlerAndCancelsThePress) {
    EventSystem::get().pixelDragThreshold = 20;
    driver.press(centre);
    driver.step();
    driver.move(centre + Vec2{10, 0});  // under the threshold
    driver.step();
    EXPECT_TRUE(row->got.empty());
    driver.move(centre + Vec2{30, 0});
    driver.step();
    driver.step();  // a still pointer sends no drag
    driver.release(centre + Vec2{30, 0});
    driver.step();
    // When the drag begins the cell gets its up without a click. The row, its nearest parent that
    // takes drags, gets the rest.
    EXPECT_EQ(cell->got, (std::vector<std::string>{"down", "up"})) << "no click after a drag began";
    EXPECT_EQ(row->got, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(Pointer, SeveralMovesInOneFrameMakeOneDragMovement) {
    EventSystem::get().pixelDragThreshold = 5;
    driver.press(centre);
    driver.step();
    driver.move(centre + Vec2{10, 0});
    driver.move(centre + Vec2{20, 0});
    driver.move(centre + Vec2{30, 0});
    driver.step();
    // The first move already passes the threshold of 5, yet the three together give a single drag
    // at the last position.
    EXPECT_EQ(row->got, (std::vector<std::string>{"begin", "drag"}));
    EXPECT_FLOAT_EQ(EventSystem::get().pointer().position.x, centre.x + 30);
    driver.release(centre + Vec2{30, 0});
    driver.step();
}

TEST_F(Pointer, ScreenAndWorldMeetOnTheUiPlane) {
    // The view is 10 world units tall; the middle of the screen is the camera.
    Vec3 w = EventSystem::screenToWorld({540, 960});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, 0, 1e-4);
    // Screen y counts down from the top edge while world y counts up, so the top edge is half of
    // the 10 units above the camera, at +5.
    Vec3 top = EventSystem::screenToWorld({540, 0});
    EXPECT_NEAR(top.y, 5, 1e-4);
    Vec2 back = EventSystem::worldToScreen({1.4f, -2.0f, 0});
    Vec3 again = EventSystem::screenToWorld(back);
    EXPECT_NEAR(again.x, 1.4, 1e-4);
    EXPECT_NEAR(again.y, -2.0, 1e-4);
    // 140 UI units are one world unit.
    GameObject* c = find("Canvas/Row/Cell");
    // The cell is 100 wide around its centre, so its right edge is at -50 + 100 = 50 UI units,
    // about 0.357 world units.
    Rect r = c->transform().localRect();
    Vec2 corner = c->transform().localToWorld().apply({r.x + r.w, 0});
    EXPECT_NEAR(corner.x, 50.0f / 140.0f, 1e-4);
}

}  // namespace fv
