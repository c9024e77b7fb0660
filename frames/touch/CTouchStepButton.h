#pragma once
// A touch page's press-and-hold button that also tells the step it moves by now, which grows
// while the button is held.
#include "ui/controls/CButtonEx.h"

class CTouchStepButton : public CButtonEx {
public:
    [[nodiscard]] double GetCurrentStep() const { return m_currentStep; }
};
