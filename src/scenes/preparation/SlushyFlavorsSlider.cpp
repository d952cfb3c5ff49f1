/*
 * Turns dragging into one chosen container and lets its handle pour. StartSequence places the row,
 * the drag methods set flags, and Update reads them to let the row coast and then ease to itemNo,
 * giving touch to the handle near rest. HandleDown and HandleUp tell the main camera to start and
 * stop filling, while DecreaseSlushyInContainer drains the level in
 * GameData::FlavorsContainersList. Containers count from 1, but the list and the "StartFillingCup"
 * argument count from 0.
 */
#include "scenes/preparation/SlushyFlavorsSlider.h"

#include <cmath>
#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UI.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"

namespace fv {

// Pads to two digits: 3 gives "Item03", 10 gives "Item10". snprintf cuts the text to the buffer,
// so a large number cannot overrun it.
std::string SlushyFlavorsSlider::ItemName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Item%02d", number);
    return name;
}

// With a step of 0.1, position 0.34 gives floor(3.4) + 1 = 4, whose rest position is 0.35.
// Position 1.0 gives 11, which the clamp brings back to 10, and a negative overscroll becomes 1.
// The inner max keeps the clamp's bounds in order when count is 0.
int SlushyFlavorsSlider::ItemAt(float p, float step, int count) {
    int k = static_cast<int>(std::floor(p / step)) + 1;
    return std::clamp(k, 1, std::max(1, count));
}

GameObject* SlushyFlavorsSlider::Container(int number) const {
    return scrollContetnt ? scrollContetnt->find(ItemName(number)) : nullptr;
}

Image* SlushyFlavorsSlider::handleOf(int number) const {
    GameObject* o = scrollContetnt ? scrollContetnt->find(ItemName(number) + "/HandleBG") : nullptr;
    return o ? o->getComponent<Image>() : nullptr;
}

Image* SlushyFlavorsSlider::slushOf(int number) const {
    GameObject* o = scrollContetnt ? scrollContetnt->find(ItemName(number) + "/SlushyMask/Slushy") : nullptr;
    return o ? o->getComponent<Image>() : nullptr;
}

// Maps a container number to its entry in the list, or null for the unset -1 and for numbers
// beyond the list. The pointer goes into the vector, so do not keep it across a change of the
// list's size.
static int* levelOf(int number) {
    if (number < 1 || number > static_cast<int>(GameData::FlavorsContainersList.size())) return nullptr;
    return &GameData::FlavorsContainersList[static_cast<size_t>(number - 1)];
}

// Receivers are reached by message name, so renaming a handler means changing the string sent
// here. With no main camera the message is dropped.
void SlushyFlavorsSlider::sendToMainCamera(const std::string& message, const Value& arg) {
    if (GameObject* cam = World::get().mainCamera()) cam->sendMessage(message, arg);
}

void SlushyFlavorsSlider::Start() {
    StartCoroutine(StartSequence(), "StartSequence");
}

Routine SlushyFlavorsSlider::StartSequence() {
    childCount = scrollContetnt ? scrollContetnt->childCount() : 0;
    SetFlavorContainers();
    selectedFlavor = GameData::selectedFlavor;
    // Ten containers give a step of 0.1 and rest positions 0.05, 0.15 and so on up to 0.95.
    horizontalStep = childCount > 0 ? 1.0f / static_cast<float>(childCount) : 1.0f;
    // -1 means no flavour has been chosen yet and opens on container 1.
    itemNo = selectedFlavor == -1 ? 1 : std::clamp(selectedFlavor, 1, std::max(1, childCount));
    if (scrollRect) scrollRect->setHorizontalNormalizedPosition(RestPosition(itemNo));
    co_await Wait(2.0);
    bSnapToPlace = true;
    co_await Wait(1.0);
    selectedFlavor = itemNo;
    // A child who already scrolls gets the handle once the row comes to rest.
    float off = scrollRect ? std::fabs(scrollRect->horizontalNormalizedPosition() - RestPosition(itemNo)) : 0;
    if (bDrag || bInertia || off >= handleReadyDistance) co_return;
    activeHandle = handleOf(itemNo);
    setHandleTouchable(activeHandle, true);
}

// The handle and its "Image" child are switched together, since either could otherwise still catch
// a press. Null is accepted, so callers pass activeHandle unchecked.
void SlushyFlavorsSlider::setHandleTouchable(Image* handle, bool on) const {
    if (!handle) return;
    handle->raycastTarget = on;
    if (GameObject* knob = handle->gameObject().find("Image"))
        if (auto img = knob->getComponent<Image>()) img->raycastTarget = on;
}

// After a drag the row passes through two modes: coasting, where the scroll view moves itself and
// this method only watches, then snapping, where this method writes the position. A drag suspends
// both.
void SlushyFlavorsSlider::Update() {
    if (!bEnableMove || bDrag || !scrollRect) return;
    if (!bSnapToPlace && !bInertia) return;
    float p = scrollRect->horizontalNormalizedPosition();
    if (bInertia && !bSnapToPlace) {
        float vx = scrollRect->velocity();
        bool slow = vx > -coastEndSpeed && vx < coastEndSpeed;
        // Coasting also ends within 0.02 of either end, whatever the speed, so the snap takes over
        // there.
        if (slow || p <= coastEndMargin || p >= 1 - coastEndMargin) {
            bInertia = false;
            bSnapToPlace = true;
            itemNo = ItemAt(p, horizontalStep, childCount);
            selectedFlavor = itemNo;
            // From here the snap alone moves the row; a coast left running
            // would pull it away from the container it is gliding to.
            scrollRect->stopMovement();
        }
        return;
    }
    float rest = RestPosition(itemNo);
    // Closes a share of the remaining gap each frame, 1/30 of it at rate 2 and 60 frames per
    // second. The row slows as it nears, hence the tests against small distances instead of
    // equality.
    p = Lerp(p, rest, snapRate * Time::deltaTime());
    scrollRect->setHorizontalNormalizedPosition(p);
    float off = std::fabs(p - rest);
    // The handle wakes within 0.01, a tenth of a slot in a row of ten, while the glide goes on
    // until 0.001.
    if (off >= handleReadyDistance) return;
    if (off < restDistance) bSnapToPlace = false;
    if (selectedFlavor >= 1) {
        Image* h = handleOf(selectedFlavor);
        // Only the handle of the container in the middle takes presses.
        if (activeHandle && activeHandle != h) setHandleTouchable(activeHandle, false);
        activeHandle = h;
        setHandleTouchable(activeHandle, true);
    } else {
        setHandleTouchable(activeHandle, false);
        activeHandle = nullptr;
    }
}

void SlushyFlavorsSlider::OnDragBegin() {
    if (!bEnableMove) return;
    // The handle goes out of the middle with the row: it must not pour from
    // wherever the row stops.
    setHandleTouchable(activeHandle, false);
    activeHandle = nullptr;
    bDrag = true;
    bInertia = false;
    bSnapToPlace = false;
    stopTutorial();
}

// Hands the row to the coasting branch of Update, which runs only while bSnapToPlace is false;
// OnDragBegin cleared it. itemNo keeps its old value until the coast ends.
void SlushyFlavorsSlider::OnDragEnd() {
    if (!bEnableMove) return;
    bDrag = false;
    bInertia = true;
}

// The flag stops this class's own movement and handle presses, and the ScrollRect is switched with
// it.
void SlushyFlavorsSlider::EnableMove(bool on) {
    bEnableMove = on;
    if (scrollRect) scrollRect->setEnabled(on);
}

// A container with slush starts a pour; an empty one pulses and sends the player off to make more.
void SlushyFlavorsSlider::HandleDown() {
    if (!bEnableMove || !activeHandle) return;
    int* level = levelOf(selectedFlavor);
    if (!level) return;
    stopTutorial();
    if (*level > 0) {
        sendToMainCamera("StartFillingCup", selectedFlavor - 1);
        if (auto anim = activeHandle->gameObject().getComponent<Animator>())
            anim->crossFadeNormalized("HandleDown", 0.1f);
        bHandleDown = true;
        return;
    }
    stopSound(&SoundManager::FillCup);
    playSound(&SoundManager::EmptyFlavor);
    StartCoroutine(ContainerPulse(), "ContainerPulse");
    // Number and colour are stored before the message that starts the scene change: MixSlushScene
    // tints its slush with this colour, and FillSlushFlavorFinished refills this number.
    GameData::selectedFlavor = selectedFlavor;
    if (Image* slush = slushOf(selectedFlavor)) GameData::selectedFlavorColor = slush->color;
    sendToMainCamera("LoadCutFruitScene");
}

// bHandleDown is set only by a real pour, so releasing an empty container's handle or a second
// release sends nothing.
void SlushyFlavorsSlider::HandleUp() {
    if (!bEnableMove || !activeHandle || !bHandleDown) return;
    bHandleDown = false;
    if (auto anim = activeHandle->gameObject().getComponent<Animator>())
        anim->crossFadeNormalized("HandleUp", 0.1f);
    sendToMainCamera("StopFillingCup");
}

// Leaving the app mid-pour: the finger's lift may never arrive, so the
// handle is let go here and the cup does not go on filling by itself.
void SlushyFlavorsSlider::OnApplicationFocus(bool focus) {
    if (!focus) HandleUp();
}

// Raises the handle without a message, because the caller has already sent "StopFillingCup". With
// bHandleDown cleared, the finger's later lift does nothing in HandleUp.
void SlushyFlavorsSlider::handleSpringsUp() {
    if (!activeHandle || !bHandleDown) return;
    bHandleDown = false;
    if (auto anim = activeHandle->gameObject().getComponent<Animator>())
        anim->crossFadeNormalized("HandleUp", 0.1f);
}

// Every seventh call, at the default unitsPerAmount, takes one off the level, so 99 lasts 693
// calls from a fresh count. The remainder of a short pour carries over to the next.
void SlushyFlavorsSlider::DecreaseSlushyInContainer() {
    if (++step < unitsPerAmount) return;
    step = 0;
    int* level = levelOf(selectedFlavor);
    if (!level) return;
    if (*level > 0) --*level;
    int a = *level;
    if (a == 0) {
        setLook(selectedFlavor, EmptyContainerGraphics);
        stopSound(&SoundManager::FillCup);
        sendToMainCamera("StopFillingCup");
        handleSpringsUp();
    }
    // Three units per level: 99 puts the slush at -3, 50 at -150 and 0 at -300.
    if (Image* slush = slushOf(selectedFlavor))
        slush->gameObject().transform().setAnchoredPosition({0, 3.0f * static_cast<float>(a) - 300});
}

// Uses the stored choice, not the row's own selectedFlavor, because the refill belongs to the
// flavour picked before the scenes in between.
void SlushyFlavorsSlider::FillSlushFlavorFinished() {
    int n = GameData::selectedFlavor;
    int* level = levelOf(n);
    if (!level) return;
    *level = 99;
    GameData::SetFlavorsContainersList();
    GameData::bFillFlavor = false;
    if (Image* slush = slushOf(n)) slush->gameObject().transform().setAnchoredPosition({0, 0});
    setLook(n, FullContainerGraphics);
}

// Sprite 0 goes to "Top" and 1 to "Bottom"; a list with fewer than two leaves the container as it
// is.
void SlushyFlavorsSlider::setLook(int number, const std::vector<const Sprite*>& look) {
    GameObject* c = Container(number);
    if (!c || look.size() < 2) return;
    const char* parts[2] = {"Top", "Bottom"};
    for (size_t i = 0; i < 2; ++i)
        if (GameObject* part = c->find(parts[i]))
            if (auto img = part->getComponent<Image>()) img->sprite = look[i];
}

void SlushyFlavorsSlider::SetFlavorContainers() {
    for (int i = 1; i <= static_cast<int>(GameData::FlavorsContainersList.size()); ++i) {
        int a = GameData::FlavorsContainersList[static_cast<size_t>(i - 1)];
        // Level 0 sets no look here, so that container keeps the sprites it already has.
        if (a > 0) setLook(i, FullContainerGraphics);
        if (Image* slush = slushOf(i))
            slush->gameObject().transform().setAnchoredPosition({0, 3.0f * static_cast<float>(a) - 300});
    }
}

void SlushyFlavorsSlider::SetDragThreshold() {
    // Centimetres to pixels through 2.54 cm per inch: 0.5 cm at 254 dpi is 50 pixels.
    EventSystem::get().pixelDragThreshold = dragThresholdCM * Screen::dpi() / 2.54f;
}

// Lifts the container by 30 units while growing it to 1.1, then reverses both. t gains 4 per
// second, so each half takes about a quarter of a second. The box is fetched once, so a later
// change of activeHandle does not redirect the pulse.
Routine SlushyFlavorsSlider::ContainerPulse() {
    if (!activeHandle || !activeHandle->gameObject().parent()) co_return;
    Transform& box = activeHandle->gameObject().parent()->transform();
    Vec3 S = box.localPosition();
    Vec3 E = S + Vec3{0, 30, 0};
    for (int phase = 0; phase < 2; ++phase) {
        float t = 0;
        bool rising = phase == 0;
        while (true) {
            t += 4 * Time::deltaTime();
            float s = rising ? Lerp(1.0f, 1.1f, t) : Lerp(1.1f, 1.0f, t);
            box.setLocalScale({s, s, 1});
            box.setLocalPosition(rising ? Lerp(S, E, t) : Lerp(E, S, t));
            // Tested after the scale and position are written, so the step that reaches 1 is still
            // shown.
            if (t >= 1) break;
            co_await NextFrame();
        }
    }
    co_await Wait(1.0);
}

// Tuning values are listed beside the references; running state such as itemNo, bDrag and step is
// not.
void SlushyFlavorsSlider::Describe(ComponentInfo<SlushyFlavorsSlider>& info) {
    info.field("scrollRect", &SlushyFlavorsSlider::scrollRect)
        .field("scrollContetnt", &SlushyFlavorsSlider::scrollContetnt)
        .field("EmptyContainerGraphics", &SlushyFlavorsSlider::EmptyContainerGraphics)
        .field("FullContainerGraphics", &SlushyFlavorsSlider::FullContainerGraphics)
        .field("dragThresholdCM", &SlushyFlavorsSlider::dragThresholdCM)
        .field("coastEndSpeed", &SlushyFlavorsSlider::coastEndSpeed)
        .field("coastEndMargin", &SlushyFlavorsSlider::coastEndMargin)
        .field("snapRate", &SlushyFlavorsSlider::snapRate)
        .field("handleReadyDistance", &SlushyFlavorsSlider::handleReadyDistance)
        .field("restDistance", &SlushyFlavorsSlider::restDistance)
        .field("unitsPerAmount", &SlushyFlavorsSlider::unitsPerAmount)
        .handler("EnableMove", &SlushyFlavorsSlider::EnableMove)
        .handler("HandleDown", &SlushyFlavorsSlider::HandleDown)
        .handler("HandleUp", &SlushyFlavorsSlider::HandleUp)
        .handler("OnDragBegin", &SlushyFlavorsSlider::OnDragBegin)
        .handler("OnDragEnd", &SlushyFlavorsSlider::OnDragEnd)
        .handler("DecreaseSlushyInContainer", &SlushyFlavorsSlider::DecreaseSlushyInContainer)
        .handler("FillSlushFlavorFinished", &SlushyFlavorsSlider::FillSlushFlavorFinished)
        .handler("SetFlavorContainers", &SlushyFlavorsSlider::SetFlavorContainers)
        .handler("SetDragThreshold", &SlushyFlavorsSlider::SetDragThreshold)
        .routine("ContainerPulse", &SlushyFlavorsSlider::ContainerPulse);
}

}  // namespace fv
