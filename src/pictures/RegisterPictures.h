#pragma once

namespace fv {
// Registers the picture components: snapshot capture and gallery saving.
void RegisterPictures();
}  // namespace fv
