#pragma once
#include <memory>

namespace fv {

class Texture2D;

// The poured slush fills the cup up to its rim; here the slush also rises in a
// dome above the rim. The poured picture is laid into the dome-shaped outline:
// its solid rows (below the soft edge of the last band) cover the outline from
// the rim row to the bottom row, and the dome above the rim shows the top
// layers again, mirrored about the rim.
struct SlushShape {
    static std::shared_ptr<Texture2D> Fit(const Texture2D& poured, const Texture2D& outline, float rimRow,
                                          float bottomRow);
};

}  // namespace fv
