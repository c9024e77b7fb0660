#pragma once
// A base view whose load state, content preservation and waiting flag a test sets, and which
// counts the content drawings its paints make.
#include "tests/views/base/BaseViewStandIn.h"
#include "platform/window/PaintFunctions.h"
#include "views/render/CViewRenderer.h"

#include <functional>
#include <utility>
#include <vector>

namespace viewspainttest {

class PaintProbeView : public viewstest::BaseViewStandIn {
public:
    int GetDrawState() override { return drawState; }
    bool CanPreserveContent() override { return preserves; }
    HRESULT DrawContent(CDC* dc, int state) override
    {
        ++contentDrawings;
        const HRESULT drawn = CBaseView::DrawContent(dc, state);
        if (whileDrawing)
            whileDrawing(*dc);
        return drawn;
    }
    void OnAfterPaint(bool probeChanged, bool measurementsChanged) override
    {
        afterPaints.push_back({probeChanged, measurementsChanged});
    }
    void SetWaitingForData(bool waiting) { m_waitingForData.store(waiting); }
    void MarkAfterPaintPending(bool probe, bool measurements)
    {
        m_probeChangedPending = probe ? 1 : 0;
        m_measurementsChangedPending = measurements ? 1 : 0;
    }
    Animate::CWaiting* GetLoadingImage() const { return m_loadingImage.get(); }
    Animate::CFailed* GetFailureImage() const { return m_failureImage.get(); }

    // Makes the window: a top-level popup of the headless screen, its client area the whole.
    bool Make(int width, int height)
    {
        return CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr) != FALSE;
    }

    int drawState = 1;
    bool preserves = false;
    int contentDrawings = 0;
    std::vector<std::pair<bool, bool>> afterPaints;
    std::function<void(CDC&)> whileDrawing;
};

// The whole view invalidated and painted before the call returns.
inline void Repaint(CBaseView& view)
{
    ::InvalidateRect(view.GetSafeHwnd(), nullptr, FALSE);
    ::UpdateWindow(view.GetSafeHwnd());
}

}
