#pragma once
// Describing a component to the scene loader: its fields, handlers and named
// timed sequences. Include it from the .cpp that has the Describe function.
#include "platform/core/ComponentInfo.h"
