#pragma once
// The small translucent window that follows the pointer while an item of a drag list box is
// dragged: the item's text in the highlight colours. The owner of the list may install two
// callbacks on it when it hears that a drag begins: one that decides the cursor while the
// pointer moves, one that takes over the drop.
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <functional>
#include <string>

class CDragItemWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The constant opacity of the window, of 255.
    static constexpr BYTE kOpacity = 200;
    // Room right of the text, in pixels.
    static constexpr int kTextMargin = 4;
    // Where the text starts inside the window.
    static constexpr int kTextLeft = 2;

    // Sets `cursor` (DL_STOPCURSOR, DL_COPYCURSOR, DL_MOVECURSOR) and answers TRUE to decide the
    // cursor for the pointer at `screen`; FALSE leaves it to the list.
    using DragOverCallback = std::function<BOOL(UINT& cursor, CPoint screen)>;
    // Answers TRUE when it has handled the drop of item `source` at `screen`; the lists are then
    // left as they are.
    using DropCallback = std::function<BOOL(int source, CPoint screen)>;

    CDragItemWnd();
    ~CDragItemWnd() override;

    // Makes the window over `itemOnScreen` with `text` in a copy of `font` (null: the default
    // GUI font), wide enough for the text, shown without activation.
    BOOL Create(const std::wstring& text, HFONT font, const CRect& itemOnScreen);

    void SetDragOverCallback(DragOverCallback callback) { m_dragOver = std::move(callback); }
    void SetDropCallback(DropCallback callback) { m_drop = std::move(callback); }
    const DragOverCallback& GetDragOverCallback() const { return m_dragOver; }
    const DropCallback& GetDropCallback() const { return m_drop; }
    const std::wstring& GetText() const { return m_text; }

protected:
    void OnPaint();

private:
    std::wstring m_text;
    platform::GdiHandle<HFONT> m_font;
    DragOverCallback m_dragOver;
    DropCallback m_drop;
};
