#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

struct Sprite;
class Image;
class ScrollRect;

// The row of ten flavour containers: the player drags it, it coasts and
// snaps so one container stands in the middle, and that container's handle
// pours. Shows every container's level from the game state's list.
class SlushyFlavorsSlider : public Component {
public:
    ScrollRect* scrollRect = nullptr;
    GameObject* scrollContetnt = nullptr;
    std::vector<const Sprite*> EmptyContainerGraphics;  // [0] "Top", [1] "Bottom"
    std::vector<const Sprite*> FullContainerGraphics;
    float horizontalStep = 0.1f;
    bool bEnableMove = true;
    float dragThresholdCM = 0.5f;
    int selectedFlavor = -1;
    int itemNo = 1;
    int childCount = 0;
    bool bDrag = false;
    bool bInertia = false;
    bool bSnapToPlace = false;
    Image* activeHandle = nullptr;
    bool bHandleDown = false;
    int step = 0;

    // How the row comes to rest (UI units per second, shares of the row).
    float coastEndSpeed = 100;
    float coastEndMargin = 0.02f;
    float snapRate = 2;
    float handleReadyDistance = 0.01f;
    float restDistance = 0.001f;
    int unitsPerAmount = 7;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;

    void EnableMove(bool on);
    void HandleDown();
    void HandleUp();
    void OnDragBegin();
    void OnDragEnd();
    void DecreaseSlushyInContainer();
    void FillSlushFlavorFinished();
    void SetFlavorContainers();
    void SetDragThreshold();
    Routine ContainerPulse();

    // The rest position of container k on the row's 0..1 scroll position.
    float RestPosition(int k) const { return horizontalStep * (static_cast<float>(k) - 0.5f); }
    // The container whose slot holds scroll position p, within 1..count.
    static int ItemAt(float p, float step, int count);
    static std::string ItemName(int number);  // "Item01".."Item10"
    GameObject* Container(int number) const;

    static void Describe(ComponentInfo<SlushyFlavorsSlider>& info);

private:
    Routine StartSequence();
    Image* handleOf(int number) const;
    Image* slushOf(int number) const;
    void setLook(int number, const std::vector<const Sprite*>& look);
    void setHandleTouchable(Image* handle, bool on) const;
    void handleSpringsUp();
    void sendToMainCamera(const std::string& message, const Value& arg = {});
};

}  // namespace fv
