/*
 * Feeds scene text to SceneLoader::buildFromText and checks that a mistake yields no roots and a
 * message saying where it is, and that correct text comes back with its references resolved. The
 * prefab cases write their files below the test's data directory and point the shared Assets
 * there, so the normal roots must be set again afterwards. One test goes through World::loadScene
 * instead, to see that a refused scene leaves the current one running.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTest.h"
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/UI.h"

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
        // The name t.json serves the messages; the text itself is handed over directly.
        auto roots = SceneLoader::buildFromText("t.json", c.text, err);
        // One mistake, however deep in the tree, rejects the whole scene and not just the object
        // that holds it.
        EXPECT_TRUE(roots.empty()) << c.text;
        for (const char* f : c.fragments)
            EXPECT_NE(err.find(f), std::string::npos) << "\"" << f << "\" in: " << err;
    }
}

// Data mistakes that used to load silently, crash or blame the wrong file.
TEST_F(SceneData, MistakesAreFoundAtLoadAndNameTheRightFile) {
    namespace fs = std::filesystem;
    const fs::path root = dataDir / "assets";
    fs::create_directories(root / "prefabs");
    const auto prefab = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "prefabs" / (name + ".json")) << text;
    };
    // The mistake sits in a child of the prefab, so the message has to join the scene's path and
    // the prefab's into Holder/BadInside/Inner.
    prefab(
        "BadInside",
        R"({"name": "BadInside", "children": [{"name": "Inner", "components": [{"type": "Image", "colour": [1, 1, 1]}]}]})");
    // The target is an object of the scene outside the prefab, yet the message must name the
    // prefab's file, where the binding is written.
    prefab(
        "BadBinding",
        R"({"name": "BadBinding", "components": [{"type": "Button", "onClick": [{"target": "Holder", "handler": "Nope"}]}]})");
    prefab("Broken", R"({"name": "Broken", )");
    // Self is a cycle of one prefab, Ping and Pong one of two. Expanding either would go on
    // without end, so the loader must notice the repeat and list the chain that led to it.
    prefab("Self", R"({"name": "Self", "children": [{"prefab": "Self"}]})");
    prefab("Ping", R"({"name": "Ping", "children": [{"prefab": "Pong"}]})");
    prefab("Pong", R"({"name": "Pong", "children": [{"prefab": "Ping"}]})");
    // The text is well formed, so nothing but the depth limit can reject it. Each object adds two
    // levels of JSON, itself and its children array: 40000 levels against a limit of 256.
    std::string deepPrefab;
    for (int i = 0; i < 20000; ++i) deepPrefab += R"({"name": "n", "children": [)";
    for (int i = 0; i < 20000; ++i) deepPrefab += "]}";
    prefab("Deep", deepPrefab);
    // This file exists, so the refusal of ../outside below must come from the form of the name and
    // not from a missing file.
    std::ofstream(root / "outside.json") << R"({"name": "Outside"})";
    Assets::get().setRoots(root.string(), FV_GENERATED_DIR);

    // Wraps one child in a scene whose root is Holder, which is why the expected paths start
    // there.
    const auto holding = [](const std::string& child) {
        return R"({"objects": [{"name": "Holder", "children": [)" + child + "]}]}";
    };
    std::string deepScene = R"({"objects": [)";
    for (int i = 0; i < 20000; ++i) deepScene += R"({"name": "n", "children": [)";
    for (int i = 0; i < 20000; ++i) deepScene += "]}";
    deepScene += "]}";
    // The 101 objects give 202 levels of JSON, and the outer object and array make it 204, below
    // the limit of 256. The limit of 100 on objects is passed by one, so it must be the one
    // reported.
    std::string tallScene = R"({"objects": [)";  // 101 objects deep, shallow enough as JSON
    for (int i = 0; i < 101; ++i) tallScene += R"({"name": "n", "children": [)";
    for (int i = 0; i < 101; ++i) tallScene += "]}";
    tallScene += "]}";

    struct Case {
        std::string text;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"handler": "NoSuchHandler"}]}]}]})",
         {"t.json", "object \"A\"", "Button.onClick",
          "no component on \"A\" has a handler \"NoSuchHandler\""}},
        {holding(R"({"prefab": "BadInside"})"),
         {"prefabs/BadInside.json (used in t.json)", "object \"Holder/BadInside/Inner\"", "Image.colour"}},
        {holding(R"({"prefab": "BadBinding"})"),
         {"prefabs/BadBinding.json (used in t.json)", "has a handler \"Nope\""}},
        {holding(R"({"prefab": "Broken"})"),
         {"t.json", "prefab \"Broken\" cannot be read: prefabs/Broken.json", "parse"}},
        {holding(R"({"prefab": "Self"})"), {"prefab \"Self\" includes itself (Self > Self)"}},
        {holding(R"({"prefab": "Ping"})"), {"prefab \"Ping\" includes itself (Ping > Pong > Ping)"}},
        {holding(R"({"prefab": "Deep"})"), {"prefabs/Deep.json: nested deeper than 256 levels"}},
        {deepScene, {"t.json", "nested deeper than 256 levels"}},
        {tallScene, {"t.json", "objects are nested deeper than 100 levels"}},
        {holding(R"({"prefab": "../outside"})"), {"t.json", "prefab names are plain names"}},
        {holding(R"({"prefab": ")" + (root / "outside").string() + R"("})"),
         {"prefab names are plain names"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "../../outside"}]}]})",
         {"Image.sprite", "picture names are plain names"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "/etc/passwd"}]}]})",
         {"Image.sprite", "picture names are plain names"}},
    };
    for (const Case& c : cases) {
        // The deep scene runs to hundreds of thousands of characters, so the trace shows the start
        // of the text.
        SCOPED_TRACE(c.text.substr(0, 120));
        std::string err;
        auto roots = SceneLoader::buildFromText("t.json", c.text, err);
        EXPECT_TRUE(roots.empty());
        for (const std::string& f : c.fragments)
            EXPECT_NE(err.find(f), std::string::npos) << "\"" << f << "\" in: " << err;
        // A message about a prefab not found would mean that a case failed for another reason than
        // the one it is meant to test.
        EXPECT_EQ(err.find("no prefab named"), std::string::npos) << err;
    }
    // Assets is shared with the tests that follow, and they need the real pictures and prefabs.
    Assets::get().setRoots(FV_ASSET_DIR, FV_GENERATED_DIR);
}

TEST_F(SceneData, ReferencesResolveToObjectsDefinedLaterAndInactiveOnes) {
    std::string err;
    // The button names an object that comes after it in the text and lies below an inactive
    // parent. The roots are not added to the World here, so the target must be filled in by the
    // time buildFromText returns.
    auto roots = SceneLoader::buildFromText("t.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Button", "onClick": [{"target": "Canvas/Hidden/Deep", "handler": "Play", "arg": 3}]}],
         "children": [{"name": "Hidden", "active": false, "children": [{"name": "Deep", "components": [{"type": "ParticleSystem"}]}]}]}]})",
                                            err);
    ASSERT_EQ(err, "");
    auto* b = roots[0]->getComponent<Button>();
    ASSERT_EQ(b->onClick.size(), 1u);
    EXPECT_EQ(b->onClick[0].target->name, "Deep");
    EXPECT_EQ(b->onClick[0].arg.asInt(), 3);
}

TEST_F(SceneData, ABadSceneLeavesTheCurrentSceneInPlace) {
    StartAt("Empty");
    std::string err;
    EXPECT_FALSE(World::get().loadScene("NoSuchScene", &err));
    EXPECT_NE(err.find("no scene named"), std::string::npos);
    EXPECT_FALSE(World::get().loadScene("../scenes/Empty", &err)) << "scene names are not paths";
    // The step gives a load that was wrongly accepted the chance to happen before the scene name
    // is checked.
    driver.step();
    EXPECT_EQ(World::get().sceneName(), "Empty");
}

TEST_F(SceneData, LayerNamesPastTheThirtySecondLayerAreALoadErrorForObjectsAndCameras) {
    // The same forty layer names are used twice: as one list for a camera's culling mask and as
    // the layer of one object each. Forty exceed the 32 layers however many are already taken.
    std::string names, objects;
    for (int i = 0; i < 40; ++i) {
        std::string n = "\"Extra" + std::to_string(i) + "\"";
        names += (i ? ", " : "") + n;
        objects +=
            std::string(i ? ", " : "") + "{\"name\": \"O" + std::to_string(i) + "\", \"layer\": " + n + "}";
    }
    std::string err;
    EXPECT_TRUE(SceneLoader::buildFromText(
                    "t.json",
                    R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "cullingMask": [)" +
                        names + "]}]}]}",
                    err)
                    .empty());
    EXPECT_NE(err.find("field \"Camera.cullingMask\": too many layers"), std::string::npos) << err;
    // Cleared so that the checks below cannot be met by the camera's message.
    err.clear();
    EXPECT_TRUE(SceneLoader::buildFromText("t.json", R"({"objects": [)" + objects + "]}", err).empty());
    // Just the first letter of the name is checked, because which object finds no free layer
    // depends on how many were taken before.
    EXPECT_NE(err.find("object \"O"), std::string::npos) << err;
    EXPECT_NE(err.find("too many layers"), std::string::npos) << err;
}

}  // namespace fv
