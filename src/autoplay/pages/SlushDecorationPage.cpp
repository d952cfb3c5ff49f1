/*
 * Builds object paths from one-based numbers: topping 7 ends in Button07, padded to two digits,
 * straw 2 in Straw2.
 */
#include "autoplay/pages/SlushDecorationPage.h"

namespace fv::SlushDecorationPage {

std::string ToppingButton(int number) {
    return std::string(kStrip) + "/Content/Button" + (number < 10 ? "0" : "") + std::to_string(number);
}

std::string Straw(int number) {
    return "Canvas/Straws/Straw" + std::to_string(number);
}

}  // namespace fv::SlushDecorationPage
