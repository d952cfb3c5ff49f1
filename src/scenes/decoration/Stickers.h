#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class DecorationTransform;

// Makes stickers from their templates on the cup and takes them all off again.
class Stickers : public Component {
public:
    std::vector<std::string> StickerTemplates;  // template names, by sticker number
    GameObject* StickersHolder = nullptr;
    DecorationTransform* decorationTransform = nullptr;
    float placeRadius = 100;  // UI units around the holder's centre

    // A new selected sticker, placed at random near the middle of the cup.
    void CreateSticker(int stickerNo);
    void DeleteAllStickers();

    static void Describe(ComponentInfo<Stickers>& info);
};

}  // namespace fv
