#pragma once

namespace fv {

class DishScript;
class MixSlushScene;

// What the players, tests and benchmarks know of "MixSlush": the two dishes
// and the blender.
namespace MixSlushPage {

inline constexpr const char* kFruitDish = "Canvas/PlayArea/Dishes/DishFruit";
inline constexpr const char* kIceDish = "Canvas/PlayArea/Dishes/DishIce";

MixSlushScene* Scene();
DishScript* FruitDish();
DishScript* IceDish();
// No dish is tipping or gliding: the next one can be lifted.
bool DishesIdle();

}  // namespace MixSlushPage
}  // namespace fv
