#include "scenes/album/AlbumScene.h"

#include "platform/data/ComponentInfo.h"
#include "scenes/album/AlbumFolder.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/album/AlbumViewer.h"
#include "shell/EscapeButtonManager.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"

namespace fv {

void AlbumScene::Start() {
    StartCoroutine(StartScene(), "StartScene");
}

Routine AlbumScene::StartScene() {
    blockAll(true);
    if (shelf) shelf->SetPictures(ListAlbum(AlbumFolderPath()));
    showEmpty(!shelf || shelf->pictures().empty());
    co_await EndOfFrame();
    showScene();
    co_await Wait(1.0);
    blockAll(false);
    EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked");
    started_ = true;
    if (empty_) showTutorial(0);
}

void AlbumScene::showEmpty(bool empty) {
    empty_ = empty;
    if (emptyFrame) emptyFrame->setActive(empty);
}

void AlbumScene::Update() {
    // The last picture deleted (or gone) while the album is open.
    if (started_ && !empty_ && shelf && shelf->pictures().empty() && !(viewer && viewer->bOpen)) {
        showEmpty(true);
        showTutorial(0);
    }
}

void AlbumScene::ButtonHomeClicked() {
    // An open question (delete this picture?) is answered first.
    if (bLeaving || !MenuManager::activeMenu.empty()) return;
    // From the open picture, home (like Back) goes to the shelf first.
    if (viewer && viewer->bOpen) {
        viewer->Close();
        return;
    }
    bLeaving = true;
    stopTutorial();
    clickSound();
    blockAll(true);
    loadNext("HomeScene");
}

void AlbumScene::OpenPicture(int index) {
    // A tile that slid under the finger while the shelf was dragged or
    // coasting is no choice; one tapped while it settles into place is.
    if (bLeaving || !viewer || !shelf || shelf->bDrag || shelf->bInertia) return;
    clickSound();
    viewer->Open(index);
}

void AlbumScene::ClosePicture() {
    if (viewer) viewer->Close();
}

void AlbumScene::Describe(ComponentInfo<AlbumScene>& info) {
    info.field("shelf", &AlbumScene::shelf)
        .field("viewer", &AlbumScene::viewer)
        .field("emptyFrame", &AlbumScene::emptyFrame)
        .handler("ButtonHomeClicked", &AlbumScene::ButtonHomeClicked)
        .handler("OpenPicture", &AlbumScene::OpenPicture)
        .handler("ClosePicture", &AlbumScene::ClosePicture);
}

}  // namespace fv
