#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"

namespace fv {

class AlbumShelf;
class AlbumViewer;

// "Album": the drinks the child saved, to look at again. The shelf shows
// them, a tap opens one; home and Back step out: from the picture to the
// shelf, from the shelf to home. An empty album shows an empty frame and the
// hand points at home.
class AlbumScene : public SingleInstance<AlbumScene> {
public:
    AlbumShelf* shelf = nullptr;
    AlbumViewer* viewer = nullptr;
    GameObject* emptyFrame = nullptr;

    bool bLeaving = false;

    void Start() override;
    void Update() override;
    void ButtonHomeClicked();
    void OpenPicture(int index);
    void ClosePicture();
    static void Describe(ComponentInfo<AlbumScene>& info);

private:
    Routine StartScene();
    void showEmpty(bool empty);
    bool started_ = false, empty_ = false;
};

}  // namespace fv
