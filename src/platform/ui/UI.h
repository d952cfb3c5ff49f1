#pragma once
// Every UI component: the graphics, masks, canvases and groups, buttons and
// event triggers. Include the one header needed where that is enough.
#include "platform/core/ComponentDecl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
