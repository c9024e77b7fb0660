#pragma once
// A child window that shows one layout as a preview under a one-line caption (its window text),
// lights up like a highlighted menu entry while the pointer is over it, and calls its handler
// when clicked. The layout grid makes one per offered layout and sizes it with GetWidth and
// GetHeight.
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "workspace/pickers/CLayoutPreview.h"

#include <cstdint>
#include <functional>

class CLayoutButton : public CWnd, public CLayoutPreview {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    using ClickHandler = std::function<void()>;

    // Shows a copy of `layout` (may be null); `handler` may be empty.
    CLayoutButton(const Layouts::LAYOUTINFO* layout, ClickHandler handler);
    ~CLayoutButton() override;

    // Computes and caches the size for a `width` (0: the layout's natural width) and a `height`
    // (not positive: the default height).
    void CalcSize(std::int32_t width, std::int32_t height);
    // The cached height, recomputed at natural width when none is cached or a positive `limit`
    // is below it.
    std::int32_t GetHeight(std::int32_t limit);
    // The cached width, recomputed at the default height when none is cached or a positive
    // `limit` is below it.
    std::int32_t GetWidth(std::int32_t limit);
    bool IsHovering() const { return m_hover; }

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCancelMode();
    void OnMouseLeave();
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();

private:
    std::int32_t m_cachedHeight = -1;
    std::int32_t m_cachedWidth = -1;
    std::int32_t m_defaultWidth;
    std::int32_t m_defaultHeight;
    bool m_hover = false;
    ClickHandler m_clickHandler;
};
