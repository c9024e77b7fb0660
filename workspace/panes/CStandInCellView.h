#pragma once
// The view a pane's cell holds until the view folders make their own: a plain child window of
// the pane, control id 99, that shows nothing and deletes itself when its window goes.
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/segments/ISegmentView.h"

#include <cstdint>

class CMultipleViewPane;

class CStandInCellView final : public CWnd, public ISegmentView {
public:
    QV_DECLARE_MESSAGE_MAP()

    // A hidden child window of the pane; null when the pane is no multiple-view pane with a
    // window, or the window cannot be made.
    [[nodiscard]] static CStandInCellView* Create(ISegmentPane& pane, std::int32_t viewKind);

    ISegmentPane* GetPane() const override { return m_pane; }
    PinState GetPinState() const override { return PinState::NotPinned; }
    bool IsSelectedInPane() const override;
    std::int32_t GetViewKind() const override { return m_viewKind; }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return true; }
    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool IsVisible() const override;
    void Invalidate(BOOL erase) override;
    CSegment* GetSegment() const override;
    CWnd* GetWnd() const override { return const_cast<CStandInCellView*>(this); }
    void SetPane(ISegmentPane* pane) override { m_pane = pane; }

protected:
    void PostNcDestroy() override;
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);

private:
    CStandInCellView(ISegmentPane& pane, std::int32_t viewKind) : m_pane(&pane), m_viewKind(viewKind) {}

    ISegmentPane* m_pane; // The pane destroys its cells' views before it goes.
    std::int32_t m_viewKind;
    bool m_ownedByWindow = false; // Set once the window stands; until then Create deletes.
};
