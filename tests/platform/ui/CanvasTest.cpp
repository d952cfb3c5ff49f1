/*
 * Checks which camera a canvas places itself on: the one named in worldCamera, or the main camera
 * when none is named. Moving the named camera must take the canvas along.
 */
#include "EngineTest.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Canvas.h"

namespace fv {

class CanvasLayout : public EngineTest {};

TEST_F(CanvasLayout, ACanvasSitsOnItsOwnCameraOrElseOnTheMainOne) {
    StartAt("Empty");
    std::string err;
    auto roots = SceneLoader::buildFromText("canvas.json", R"({"objects": [
      {"name": "Side", "transform": {"position": [4, 1, -10]}, "components": [{"type": "Camera"}]},
      {"name": "Plain", "components": [{"type": "Canvas"}]},
      {"name": "OnSide", "components": [{"type": "Canvas", "worldCamera": "Side"}]}]})",
                                            err);
    ASSERT_EQ(err, "");
    for (auto& r : roots) World::get().addRoot(std::move(r));
    // Positions are read after a frame has run, here and again after the camera moves, because the
    // canvas takes its place during a frame and not while the scene is being built.
    driver.step();
    Vec3 main = World::get().mainCamera()->transform().position();
    Vec3 plain = find("Plain")->transform().position(), side = find("OnSide")->transform().position();
    EXPECT_NEAR(plain.x, main.x, 1e-5);
    EXPECT_NEAR(plain.y, main.y, 1e-5);
    EXPECT_NEAR(side.x, 4, 1e-5);
    EXPECT_NEAR(side.y, 1, 1e-5);
    find("Side")->transform().setLocalPosition({-2, 0.5f, -10});
    driver.step();
    EXPECT_NEAR(find("OnSide")->transform().position().x, -2, 1e-5) << "it follows its camera";
}

}  // namespace fv
