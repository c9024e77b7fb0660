#pragma once
// Settings store fonts as the 92-byte font description of the drawing layer.
#include "platform/gdi/LogFont.h"
