#include <gtest/gtest.h>

#include "EngineTest.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Graphic.h"

namespace fv {

using SceneData = EngineTest;

TEST_F(SceneData, ErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* text;
        const char* fragments[3];
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Image", "fillAmount": "x"}]}]}]})",
         {"t.json", "object \"A/B\"", "field \"Image.fillAmount\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"t.json", "object \"A\"", "unknown component type \"Nope\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "colour": [1,1,1]}]}]})",
         {"object \"A\"", "Image.colour", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "Missing", "handler": "X"}]}]}]})",
         {"object \"A\"", "Button.onClick", "no object at path \"Missing\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "no_such_picture"}]}]})",
         {"object \"A\"", "Image.sprite", "no picture named"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Animator", "controller": "no_such"}]}]})",
         {"object \"A\"", "Animator.controller", "no animator controller"}},
        {R"({"objects": [{"name": "A", "rect": {"anchor": "middle"}}]})",
         {"object \"A\"", "rect", "unknown anchor"}},
        {R"({"objects": [{"nam": "A"}]})", {"t.json", "needs a \"name\"", ""}},
        {R"({"objects": [ {"name": "A"} )", {"t.json", "parse", ""}},
    };
    for (const Case& c : cases) {
        std::string err;
        auto roots = SceneLoader::BuildFromText("t.json", c.text, err);
        EXPECT_TRUE(roots.empty()) << c.text;
        for (const char* f : c.fragments)
            EXPECT_NE(err.find(f), std::string::npos) << "\"" << f << "\" in: " << err;
    }
}

TEST_F(SceneData, ReferencesResolveToObjectsDefinedLaterAndInactiveOnes) {
    std::string err;
    auto roots = SceneLoader::BuildFromText("t.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Hidden/Deep", "handler": "X", "arg": 3}]}],
         "children": [{"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}]}]})",
                                            err);
    ASSERT_EQ(err, "");
    auto* b = roots[0]->GetComponent<Button>();
    ASSERT_EQ(b->onClick.size(), 1u);
    EXPECT_EQ(b->onClick[0].target->name, "Deep");
    EXPECT_EQ(b->onClick[0].arg.asInt(), 3);
}

TEST_F(SceneData, ABadSceneLeavesTheCurrentSceneInPlace) {
    StartAt("Empty");
    std::string err;
    EXPECT_FALSE(World::Get().LoadScene("NoSuchScene", &err));
    EXPECT_NE(err.find("no scene named"), std::string::npos);
    EXPECT_FALSE(World::Get().LoadScene("../scenes/Empty", &err)) << "scene names are not paths";
    driver.Step();
    EXPECT_EQ(World::Get().sceneName(), "Empty");
}

TEST_F(SceneData, LayerNamesPastTheThirtySecondLayerAreALoadErrorForObjectsAndCameras) {
    std::string names, objects;
    for (int i = 0; i < 40; ++i) {
        std::string n = "\"Extra" + std::to_string(i) + "\"";
        names += (i ? ", " : "") + n;
        objects +=
            std::string(i ? ", " : "") + "{\"name\": \"O" + std::to_string(i) + "\", \"layer\": " + n + "}";
    }
    std::string err;
    EXPECT_TRUE(SceneLoader::BuildFromText(
                    "t.json",
                    R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "cullingMask": [)" +
                        names + "]}]}]}",
                    err)
                    .empty());
    EXPECT_NE(err.find("field \"Camera.cullingMask\": too many layers"), std::string::npos) << err;
    err.clear();
    EXPECT_TRUE(SceneLoader::BuildFromText("t.json", R"({"objects": [)" + objects + "]}", err).empty());
    EXPECT_NE(err.find("object \"O"), std::string::npos) << err;
    EXPECT_NE(err.find("too many layers"), std::string::npos) << err;
}

}  // namespace fv
