/*
 * Builds a small canvas from JSON text, then sets three screen sizes in turn and checks the local
 * scale of two elements after one driver step at each.
 */
#include "EngineTest.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Screen.h"

namespace fv {

class ShrinkToFit : public EngineTest {
protected:
    void TearDown() override {
        // The size is set through a static call and would outlast the test, so the usual 1080x1920
        // is put back.
        Screen::setSize(1080, 1920);
        EngineTest::TearDown();
    }
};

// A 700-unit panel and a bar whose buttons span 760 units, on screens 1400
// units tall: 9:16 is 787.5 units wide, 9:20 is 630, 3:4 is 1050.
TEST_F(ShrinkToFit, AnElementShrinksToTheScreensWidthAndNeverGrows) {
    StartAt("Empty");
    std::string err;
    auto roots = SceneLoader::buildFromText("fit.json", R"({"objects": [
      {"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Holder", "rect": {"size": [10, 10]}, "children": [
          {"name": "Panel", "rect": {"size": [700, 300]},
           "components": [{"type": "ShrinkToFitScreen", "margin": 20}]}]},
        {"name": "Bar", "rect": {"size": [0, 0]},
         "components": [{"type": "ShrinkToFitScreen", "width": 760}]}]}]})",
                                            err);
    ASSERT_EQ(err, "");
    for (auto& r : roots) World::get().addRoot(std::move(r));
    struct Case {
        int w, h;
        float panel, bar;
    };
    // The margin comes off both sides: at 1080x2400 the panel gets (630 - 2 * 20) / 700, the bar
    // without a margin 630 / 760. The wide screen follows the narrow one, so a scale that stayed
    // shrunk would fail.
    for (Case c :
         {Case{1080, 1920, 1, 1}, Case{1080, 2400, 590.0f / 700, 630.0f / 760}, Case{1536, 2048, 1, 1}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setSize(c.w, c.h);
        driver.step();
        EXPECT_NEAR(find("C/Holder/Panel")->transform().localScale().x, c.panel, 1e-4);
        EXPECT_NEAR(find("C/Holder/Panel")->transform().localScale().y, c.panel, 1e-4);
        EXPECT_NEAR(find("C/Bar")->transform().localScale().x, c.bar, 1e-4);
    }
}

}  // namespace fv
