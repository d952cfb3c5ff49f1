#pragma once

namespace fv {

void RegisterAlbum();

}  // namespace fv
