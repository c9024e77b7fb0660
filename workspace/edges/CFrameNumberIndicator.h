#pragma once
// The text between the image and the frame scroll bar that shows which frame of a multi-frame
// image is shown. Accessibility clients read it as a static text whose description is the text.
#include "frames/viewing/CSBTextWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"

class CWorkingAreaWnd::CFrameNumberIndicator : public CSBTextWnd {
public:
    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT get_accRole(VARIANT child, VARIANT* role) override;
};
