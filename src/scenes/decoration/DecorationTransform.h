#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class CanvasGroup;
struct PointerEvent;

// The selection frame around one sticker on the cup: a touch on a sticker
// selects it, the handle on the frame's corner turns and resizes it, the cross
// deletes it, and the check or a touch elsewhere hides the frame.
class DecorationTransform : public Component {
public:
    GameObject* BoxImage = nullptr;
    Vec2 startSizeDelta;
    Vec2 offsetSizeDelta{20, 20};
    float WorldToCanvasPercent = 1;
    GameObject* ButtonScale = nullptr;
    GameObject* ButtonDelete = nullptr;
    GameObject* ButtonCheck = nullptr;
    CanvasGroup* group = nullptr;
    ObjectRef<GameObject> ActiveDecoration;
    Vec3 posOffset{0, 0, -5};
    bool bMoveDecoratins = false;
    bool bDecorationTransformButtonDown = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ShowDecorationTransformTool();
    void HideDecorationTransformTool();
    void ResetDecorationTransform();
    void ButtonCheckClicked();
    void ButtonDeleteClicked();
    void ButtonScale_PointerDown(PointerEvent* e);
    void ButtonScale_PointerDrag(PointerEvent* e);

    // The frame's rotation and side for a finger at world point p, with the
    // tool's centre at c, as the handle drag sets them.
    float RotationFor(Vec2 p, Vec2 c) const;
    float SideFor(Vec2 p, Vec2 c) const;

    static void Describe(ComponentInfo<DecorationTransform>& info);

private:
    void Select(GameObject* sticker);
    void LinkTo(GameObject* sticker, DecorationTransform* tool);
    bool Shown() const;
    Routine FadeIn();
    Routine FadeOut();
};

}  // namespace fv
