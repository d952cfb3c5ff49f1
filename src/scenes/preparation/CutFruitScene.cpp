/*
 * Runs the cutting stage from the first fruit's flight to the load of the next scene, mostly as
 * coroutines timed by fixed waits. StartScene collects the fruit's stroke markers and starts
 * ShowFruit, then SetKnifeToStartPosition, which puts the knife at the top of a stroke and opens
 * it with bMoveKnife. Pointer heights then enter through MoveKnife and ReleaseKnife, and a stroke
 * that reaches the bottom goes through Cut back to SetKnifeToStartPosition. That routine uses
 * cutNo and fruitNo, both counted from 1, to pick the next stroke, the next fruit or the end.
 */
#include "scenes/preparation/CutFruitScene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"
#include "scenes/preparation/Knife.h"
#include "shell/EscapeButtonManager.h"
#include "shell/HomeConfirmation.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

namespace {

GameObject* directChild(const GameObject& parent, const std::string& name) {
    for (auto& c : parent.children())
        if (c->name == name) return c.get();
    return nullptr;
}

Vec3 posOf(const GameObject* o) {
    return o ? o->transform().position() : Vec3{};
}

}  // namespace

// Turns the 1-based flavour into a list index: 1 gives 0 and 10 gives 9, while 0 or 11 falls back
// to 0.
int CutFruitScene::FruitIndexFor(int selectedFlavor) {
    if (selectedFlavor < 1 || selectedFlavor > static_cast<int>(maxFruits.size())) return 0;
    return selectedFlavor - 1;
}

void CutFruitScene::Start() {
    fruitNo = 1;
    bMoveKnife = false;
    StartCoroutine(StartScene(), "StartScene");
}

Routine CutFruitScene::StartScene() {
    if (GameData::selectedFlavor < 1 || GameData::selectedFlavor > 10)
        Log::write("CutFruit: no flavour chosen, cutting flavour 1");
    selectedFruit = FruitIndexFor(GameData::selectedFlavor);
    if (selectedFruit >= static_cast<int>(Fruits.size())) selectedFruit = 0;
    Fruit = Fruits.empty() ? nullptr : Fruits[static_cast<size_t>(selectedFruit)];
    startParent = knife ? knife->parent() : nullptr;
    Knife::bEnableDrag = false;
    if (!Fruit || !knife) {
        // Nothing to cut: still open the curtain so the home button works.
        showScene();
        co_return;
    }
    fruitStartPos = Fruit->transform().position();
    animFruit = Fruit->getComponent<Animator>();

    // A fruit with N cuts has 3N + 1 children, so 7 children give (7 - 1) / 3 = 2 strokes. Stroke
    // i then sits at index i - 1 of both marker lists.
    maxCuts = (Fruit->childCount() - 1) / 3;
    KnifeStartPosition.clear();
    KnifeEndPosition.clear();
    for (int i = 1; i <= maxCuts; ++i) {
        KnifeStartPosition.push_back(Fruit->find("KnifeStartPos" + std::to_string(i)));
        KnifeEndPosition.push_back(Fruit->find("KnifeEndPos" + std::to_string(i)));
    }

    showScene();
    co_await Wait(1.0);
    cutNo = 1;
    StartCoroutine(ShowFruit(), "ShowFruit");
    // The flight takes about a second. The markers are found under the fruit and travel with it,
    // so the knife must not read their positions before it has landed.
    co_await Wait(1.1);
    StartCoroutine(SetKnifeToStartPosition(), "SetKnifeToStartPosition");
    co_await Wait(1.0);
    showTutorial(0);
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

Vec3 CutFruitScene::knifePos() const {
    return knife->transform().position();
}

void CutFruitScene::setKnife(Vec3 p) {
    knife->transform().setPosition(p);
}

void CutFruitScene::Update() {
    if (!bMoveKnife || !knife) return;
    // Closes 8/60, about 0.13, of the remaining gap per frame at 60 frames per second. With
    // bMoveKnife off this stays out of the way of the coroutines that place the knife.
    setKnife(Lerp(knifePos(), knifeCurrentPos, 8.0f * Time::deltaTime()));
}

void CutFruitScene::MoveKnife(float mousePosY) {
    if (!bMoveKnife || !knife) return;
    stopTutorial();
    SweepKnifeTo(mousePosY);
}

void CutFruitScene::SweepKnifeTo(float mousePosY) {
    // Maps the finger's height to progress along the stroke: 0 at startPos and 1 at endPos. With
    // startPos.y 2 and endPos.y -1, deltaPosY is 3 and a finger at 0.5 gives 1 - 1.5 / 3 = 0.5.
    float t = 1.0f - (mousePosY - endPos.y) / deltaPosY;
    Vec3 previous = knifeCurrentPos;
    knifeCurrentPos = Lerp(startPos, endPos, t);
    // The knife trails the finger, so it alone would cut a fast swipe only once
    // it caught up, on a later movement that may never come. The finger's path
    // from the last sample to this one cuts as soon as it reaches the bottom,
    // whatever the input rate.
    float cutLine = endPos.y + 0.1505f;
    // With endPos.y at -1 the line lies at -0.8495: samples at 0.4 and then -0.9 cut at once, even
    // if the knife itself is still near 0.4.
    bool swept = std::min(previous.y, knifeCurrentPos.y) <= cutLine;
    if (swept || knifePos().y <= cutLine) Cut();
}

void CutFruitScene::ReleaseKnife(float mousePosY) {
    if (!bMoveKnife || !knife) return;
    // Cut raises cutNo before SweepKnifeTo returns, so an unchanged number afterwards means this
    // last sample did not cut.
    int cut = cutNo;
    SweepKnifeTo(mousePosY);
    // Let go half-way through the stroke the hand shows: the hand comes back.
    if (cutNo == cut && cutNo == 1 && fruitNo == 1) showTutorial(0);
}

void CutFruitScene::Cut() {
    if (animFruit) animFruit->play("cut" + std::to_string(cutNo));
    // The stroke is over: no later sample of this drag may cut it again.
    bMoveKnife = false;
    // Started before cutNo goes up, yet it sees the new number, because the routine waits for the
    // end of the frame before reading it.
    StartCoroutine(SetKnifeToStartPosition(), "SetKnifeToStartPosition");
    cutNo += 1;
    playSound(&SoundManager::KnifeCutSound);
}

// Glides to the top of the first stroke in about a second. KnifeStartPosition[0] is read
// unchecked, so the caller must first rule out a fruit without strokes, as the maxCuts test does.
Routine CutFruitScene::ReturnKnifeToFirstStroke() {
    float timeMove = 0;
    Vec3 midPos = knifePos();
    while (timeMove < 1) {
        timeMove += Time::deltaTime();
        co_await EndOfFrame();
        setKnife(Lerp(midPos, posOf(KnifeStartPosition[0]), timeMove));
    }
}

Routine CutFruitScene::SetKnifeToStartPosition() {
    co_await EndOfFrame();
    if (maxCuts < 1) co_return;
    if (cutNo <= maxCuts) {
        // More strokes on this fruit: lift back up the stroke just cut, then
        // slide across to the top of the next one.
        Knife::bEnableDrag = false;
        bMoveKnife = false;
        // After the first cut cutNo is 2 and next is 1: the knife rises from end marker 0 to start
        // marker 0, then crosses to start marker 1. For cutNo 1 there is no earlier stroke, so it
        // sets out from wherever it is.
        size_t next = static_cast<size_t>(cutNo - 1);
        startPos = cutNo == 1 ? knifePos() : posOf(KnifeEndPosition[next - 1]);
        endPos = posOf(KnifeStartPosition[next]);
        Vec3 midPos = posOf(KnifeStartPosition[cutNo == 1 ? 0 : next - 1]);
        float timeMove = Time::deltaTime();
        for (;;) {
            co_await EndOfFrame();
            setKnife(Lerp(startPos, midPos, 1.4f * timeMove));
            // Tested after the move, so the frame that passes 0.7 seconds is still drawn; 1.4 x
            // 0.7 = 0.98 brings the knife almost to midPos by then.
            if (!(timeMove < 0.7f)) break;
            timeMove += Time::deltaTime();
        }
        startPos = knifePos();
        timeMove = 0;
        knife->setParent(KnifeStartPosition[next], true);
        while (timeMove < 1) {
            timeMove += 4.0f * Time::deltaTime();
            co_await EndOfFrame();
            setKnife(Lerp(startPos, endPos, timeMove));
        }
        // Until here startPos and endPos held the ends of the knife's travel; now they become the
        // ends of the stroke that SweepKnifeTo measures against, so they must be set before
        // bMoveKnife lets samples in.
        startPos = posOf(KnifeStartPosition[next]);
        endPos = posOf(KnifeEndPosition[next]);
        deltaPosY = startPos.y - endPos.y;
        // Without this reset the previous stroke's low sample would count as part of the new path
        // and could cut on the first movement.
        knifeCurrentPos = startPos;
        bMoveKnife = true;
        Knife::bEnableDrag = true;
    } else if (fruitNo < maxFruits[static_cast<size_t>(selectedFruit)]) {
        // This fruit is done and another one follows.
        bMoveKnife = false;
        fruitNo += 1;
        Knife::bEnableDrag = false;
        co_await ReturnKnifeToFirstStroke();
        // The knife hangs from a marker under the fruit, so it has to leave before HideFruit or it
        // would fly off with it.
        knife->setParent(startParent, true);
        startPos = posOf(KnifeStartPosition[0]);
        endPos = posOf(KnifeEndPosition[0]);
        deltaPosY = startPos.y - endPos.y;
        cutNo = 1;
        knifeCurrentPos = startPos;
        co_await Wait(0.1);
        StartCoroutine(HideFruit(), "HideFruit");
        co_await Wait(1.0);
        if (animFruit) animFruit->play("Default");
        StartCoroutine(ShowFruit(), "ShowFruit");
        co_await Wait(1.1);
        knife->setParent(KnifeStartPosition[0], true);
        bMoveKnife = true;
        Knife::bEnableDrag = true;
    } else {
        // The last fruit is done.
        bMoveKnife = false;
        Knife::bEnableDrag = false;
        co_await ReturnKnifeToFirstStroke();
        startPos = knifeCurrentPos = posOf(KnifeStartPosition[0]);
        knife->setParent(startParent, true);
        StartCoroutine(HideFruit(), "HideFruit");
        co_await Wait(1.0);
        StartCoroutine(LevelCompleted(), "LevelCompleted");
    }
}

// Fruits fly on an arc that peaks 1.25 above the straight line (5 x 0.25).
static const Vec3 kFlightArc{0, 5, 0};

Routine CutFruitScene::ShowFruit() {
    Fruit->setActive(true);
    float timeMove = 0;
    bool cued = false;
    Vec3 to = posOf(fruitCutPosition);
    while (timeMove < 1) {
        timeMove += Time::deltaTime();
        co_await EndOfFrame();
        Fruit->transform().setPosition(Lerp(fruitStartPos, to, timeMove) +
                                       kFlightArc * (timeMove * (1 - timeMove)));
        // The cue sounds once, early in the flight; cued keeps later frames past 0.3 from
        // repeating it.
        if (!cued && timeMove > 0.3f) {
            cued = true;
            playSound(&SoundManager::ShowCup);
        }
    }
}

Routine CutFruitScene::HideFruit() {
    Fruit->setActive(true);
    float timeMove = 0;
    Vec3 from = posOf(fruitCutPosition), to = posOf(fruitHidePosition);
    while (timeMove < 1) {
        timeMove += Time::deltaTime();
        co_await EndOfFrame();
        Fruit->transform().setPosition(Lerp(from, to, timeMove) + kFlightArc * (timeMove * (1 - timeMove)));
    }
}

Routine CutFruitScene::LevelCompleted() {
    HomeConfirmation::SceneLeaving(*this, PopupAreYouSure, true);
    blockAll(true);
    co_await Wait(1.0);
    StopAllCoroutines();
    loadNext("MixSlush");
    blockAll(true);
}

void CutFruitScene::ButtonHomeClicked() {
    HomeConfirmation::Clicked(*this, PopupAreYouSure, true);
}

void CutFruitScene::ButtonHomeYesClicked() {
    HomeConfirmation::Yes(*this, true);
}

void CutFruitScene::ButtonHomeNoClicked() {
    HomeConfirmation::No(*this, PopupAreYouSure, true);
}

// A fruit carries, besides its N + 1 pieces, the markers "KnifeStartPos1".."N"
// and "KnifeEndPos1".."N"; the scene counts its cuts from its children, so a
// fruit that breaks this rule would cut wrongly and is refused at load.
static void checkFruit(const GameObject& fruit, LoadContext& ctx) {
    int children = fruit.childCount();
    // Integer division hides a wrong count: 8 children also give n = 2, but 3 x 2 + 1 is 7, so the
    // test below refuses them.
    int n = (children - 1) / 3;
    std::string what = "fruit \"" + fruit.path() + "\" has " + std::to_string(children) + " children";
    if (n < 1 || children != 3 * n + 1)
        ctx.fail(what + ": it needs N + 1 pieces and the markers KnifeStartPos1..N and KnifeEndPos1..N");
    for (int i = 1; i <= n; ++i)
        for (const char* marker : {"KnifeStartPos", "KnifeEndPos"})
            if (!directChild(fruit, marker + std::to_string(i)))
                ctx.fail(what + ", so " + std::to_string(n) + " cuts, but no child named \"" + marker +
                         std::to_string(i) + "\"");
}

void CutFruitScene::Describe(ComponentInfo<CutFruitScene>& info) {
    info.custom("Fruits",
                [](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                    auto& fruits = static_cast<CutFruitScene&>(c).Fruits;
                    Decode(j, fruits, ctx);
                    // The check runs after the decoding and holds references, so the component and
                    // ctx must both still be alive then. Null entries skip checkFruit but count
                    // towards the ten.
                    ctx.defer([&fruits, &ctx] {
                        if (fruits.size() != maxFruits.size())
                            ctx.fail("Fruits needs one fruit per flavour (10)");
                        for (GameObject* f : fruits)
                            if (f) checkFruit(*f, ctx);
                    });
                })
        .field("knife", &CutFruitScene::knife)
        .field("fruitCutPosition", &CutFruitScene::fruitCutPosition)
        .field("fruitHidePosition", &CutFruitScene::fruitHidePosition)
        .field("PopupAreYouSure", &CutFruitScene::PopupAreYouSure)
        .routine("SetKnifeToStartPosition", &CutFruitScene::SetKnifeToStartPosition)
        .routine("ShowFruit", &CutFruitScene::ShowFruit)
        .routine("HideFruit", &CutFruitScene::HideFruit)
        .routine("LevelCompleted", &CutFruitScene::LevelCompleted)
        .handler("ButtonHomeClicked", &CutFruitScene::ButtonHomeClicked)
        .handler("ButtonHomeYesClicked", &CutFruitScene::ButtonHomeYesClicked)
        .handler("ButtonHomeNoClicked", &CutFruitScene::ButtonHomeNoClicked);
}

}  // namespace fv
