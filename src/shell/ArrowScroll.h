#pragma once

namespace fv {

// A row scrolled by its two arrows, by its normalised position p (0..1): while
// an arrow is held it moves at `speed` per second; after release it glides on
// `inertia`, which slows by 0.95 a frame, until it is slow or at an end. Moves
// p (unclamped) and returns true when the row moves this frame.
inline bool ArrowScroll(float& p, float& inertia, bool bPrev, bool bNext, float speed, float dt) {
    if ((bPrev || inertia < -0.05f) && p > 0) {
        if (bPrev) {
            p -= dt * speed;
        } else {
            p += dt * inertia;
            inertia *= 0.95f;
        }
        return true;
    }
    if ((bNext || inertia > 0.05f) && p < 1) {
        if (bNext) {
            p += dt * speed;
        } else {
            p += dt * inertia;
            inertia *= 0.95f;
        }
        return true;
    }
    return false;
}

}  // namespace fv
