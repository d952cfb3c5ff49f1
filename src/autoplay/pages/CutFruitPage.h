#pragma once

namespace fv {

class CutFruitScene;

// What the players and tests know of "CutFruit": the scene's knife and how
// many strokes the chosen fruit takes.
namespace CutFruitPage {

CutFruitScene* Scene();
// The knife stands over the fruit and takes a drag.
bool KnifeReady();
// The strokes that cut every fruit of the chosen flavour.
int StrokesInAll();
// The scene has asked for the next one (the curtain is on its way).
bool Leaving();

}  // namespace CutFruitPage
}  // namespace fv
