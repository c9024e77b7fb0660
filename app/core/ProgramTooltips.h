#pragma once
// The tooltips every interface thread of the program uses: one control class and one look for
// every kind of tooltip, given to the calling thread's tooltip manager.
#include "platform/mfc/bars/CTooltipManager.h"

struct CRuntimeClass;

// The look: no bold label, description, icon and separator drawn, square corners, the balloon
// and the visual manager's theme, descriptions at most 200 pixels wide at the image scale.
CMFCToolTipInfo ProgramTooltipInfo();
// The control class of the program's tooltips, registered by the common controls (null until
// then: the plain tooltip control).
void RegisterProgramTooltipClass(const CRuntimeClass* toolTipClass);
// Gives every kind of tooltip of the calling thread the program's class and look; nothing when
// the thread has no tooltip manager.
void ApplyProgramTooltips();
