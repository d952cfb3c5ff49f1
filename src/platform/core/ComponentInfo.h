#pragma once
// Kept for code written against the old place. A component header includes
// platform/core/ComponentDecl.h; the .cpp with Describe includes
// platform/data/ComponentInfo.h.
#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/LoadContext.h"
