#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/ComponentInfo.h"
#include "platform/core/Math.h"

namespace fv {

struct Sprite;
class Texture2D;

// Something drawn on a canvas with a colour tint; may be a hit-test target.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    float fillAmount = 1.0f;  // horizontal fill from the left, for Filled
    bool preserveAspect = false;
    float sliceBorder = 0;  // UI units kept unscaled at each edge, for Sliced
    static void Describe(ComponentInfo<Image>& info);
};

// Shows a whole texture, also one made or changed at run time.
class RawImage : public Graphic {
public:
    const Sprite* texture = nullptr;
    std::shared_ptr<Texture2D> runtimeTexture;
    static void Describe(ComponentInfo<RawImage>& info);
};

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 48;
    std::string alignment = "center";  // left, center, right
    bool bold = false;
    static void Describe(ComponentInfo<Text>& info);
};

// Children are drawn (and hit) only inside this element; with a picture, only
// where the picture's alpha allows.
class Mask : public Component {
public:
    const Sprite* shape = nullptr;
    bool showMaskGraphic = false;
    static void Describe(ComponentInfo<Mask>& info);
};

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    static void Describe(ComponentInfo<CanvasGroup>& info);
};

// Scales its rectangle to the screen: the reference height in UI units fills
// the screen's pixel height.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    float referenceHeight = 1400;
    bool raycast = true;  // left out of hit testing when false
    float scaleFactor() const;
    void Awake() override { Layout(); }
    void LateUpdate() override { Layout(); }
    void Layout();
    static void Describe(ComponentInfo<Canvas>& info);
};

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    std::vector<std::function<void()>> listeners;  // added from code
    unsigned pointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEvent&) override;
    void Press();  // runs the click handlers as a tap would
    bool IsInteractableInTree() const;
    static void Describe(ComponentInfo<Button>& info);
};

// Scene-data bindings per pointer-event kind. It makes its object a target for
// every kind, so a drag that starts on it does not reach what lies behind.
class EventTrigger : public Component {
public:
    std::vector<Binding> pointerDown, pointerUp, pointerExit, pointerEnter, beginDrag, drag, endDrag,
        pointerClick;
    unsigned pointerEvents() const override { return 0xff; }
    void OnPointerDown(PointerEvent& e) override { InvokeAll(pointerDown, &e); }
    void OnPointerUp(PointerEvent& e) override { InvokeAll(pointerUp, &e); }
    void OnPointerExit(PointerEvent& e) override { InvokeAll(pointerExit, &e); }
    void OnPointerEnter(PointerEvent& e) override { InvokeAll(pointerEnter, &e); }
    void OnBeginDrag(PointerEvent& e) override { InvokeAll(beginDrag, &e); }
    void OnDrag(PointerEvent& e) override { InvokeAll(drag, &e); }
    void OnEndDrag(PointerEvent& e) override { InvokeAll(endDrag, &e); }
    void OnPointerClick(PointerEvent& e) override { InvokeAll(pointerClick, &e); }
    static void Describe(ComponentInfo<EventTrigger>& info);
};

// Combined alpha of the canvas groups above (and on) an object.
float GroupAlpha(const GameObject& o);

}  // namespace fv
