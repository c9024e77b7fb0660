#pragma once
// One preview window of a splitter handler: a pop-up owned by the working area's frame, filled
// with the handler's checkerboard brush. Presses over it act as presses on the working area, and
// so does the cursor it asks for, so that the preview never gets in the user's way.
#include "platform/mfc/core/CWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"

class CWorkingAreaWnd::CSplitterHandler::CSplitterPreviewWnd : public CWnd {
public:
    explicit CSplitterPreviewWnd(CSplitterHandler& handler) : m_handler(handler) {}

    BOOL PreTranslateMessage(MSG* message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintPattern();

    CSplitterHandler& m_handler;
};
