#pragma once
// The tree view of the program's own pages (colours, quick-access toolbar, keyboard shortcuts).
// It paints every item itself from the tree view's custom-draw conversation: item backgrounds
// and expand glyphs from control styles, dotted connecting lines, per-item text colours, hot
// items and hot glyphs. It always lives inside a wrapper window that draws its border and
// skinned scroll bars.
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CTreeCtrl.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"

#include <map>
#include <memory>

class CDC;
class CSkinnedControlRenderer;
class CSubclassTreeCtrl;
class CTreeCtrlWrapper;

class CTreeCtrlEx : public CTreeCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The indent of one level at the standard size; the display scale multiplies it.
    static constexpr int kStandardIndent = 19;
    // The expand glyph styles, smallest first; each is drawn at its natural size, the largest
    // that leaves a pixel of the indent free on either side.
    static constexpr const wchar_t* kGlyphStyles[3] = {L"TREE_GLYPH_METRO_15X15", L"TREE_GLYPH_METRO_19X19",
                                                       L"TREE_GLYPH_METRO_23X23"};

    CTreeCtrlEx();
    ~CTreeCtrlEx() override;

    // Makes the tree window, which moves into its wrapper as it is created.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The text-colour map: an item with an entry is drawn in that colour whatever the owner's
    // custom-draw answer says. DeleteItem removes the item's entry, DeleteAllItems every entry.
    void SetItemTextColor(HTREEITEM item, COLORREF colour);
    void RemoveItemTextColor(HTREEITEM item);
    const std::map<HTREEITEM, COLORREF>& GetItemTextColors() const { return m_itemTextColors; }

    BOOL DeleteAllItems();
    BOOL DeleteItem(HTREEITEM item);

    // The item under the pointer, and the item whose expand button is under it; null for none.
    HTREEITEM GetHotItem() const { return m_hotItem; }
    HTREEITEM GetHotGlyphItem() const { return m_hotGlyphItem; }

    bool IsWrapped() const { return m_wrapped; }
    CTreeCtrlWrapper& GetWrapper() { return *m_wrapper; }
    // The tree subclass attached to the window; null before and after the window.
    CSubclassTreeCtrl* GetSubclass() const { return m_subclass; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    void PreSubclassWindow() override;

    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();

private:
    // The indent, background and subclass of a new or taken-over window.
    void Initialise();
    LRESULT OnCustomDraw(NMTVCUSTOMDRAW& record);
    // Paints one item into `dc` over `row` (its full row, client coordinates of the tree) from
    // `record`, whose text colour is the one to use (-1: the look's).
    void DrawItem(CDC* dc, HTREEITEM item, const RECT& row, NMTVCUSTOMDRAW& record);
    LRESULT PaintItem(NMTVCUSTOMDRAW& record);
    // Offers a notification to the tree's reflected handlers, then to the command routing of
    // its owner; FALSE when nobody took it.
    BOOL ForwardNotify(NMHDR& header, LRESULT* result);
    HWND Owner() const;
    void FetchRenderers();
    COLORREF BackgroundColour();
    COLORREF TextColour(COLORREF recorded);
    COLORREF LineColour();
    // The line column of `item`: the middle of the indent before its state image (or icon), with
    // the paint's image sizes.
    int LineColumn(HTREEITEM item, int indent) const;
    // Lines in the paint's dotted pen.
    void DrawLines(HDC dc, HTREEITEM item, const RECT& row, int lineColumn, int stateLeft, int indent);
    void DrawGlyph(CDC* dc, const TVITEMW& read, HTREEITEM item, const RECT& row, int lineColumn, int indent,
                   COLORREF background);
    void InvalidateRow(HTREEITEM item);

    // What every item of one paint shares, taken at its first item: the styles, colours,
    // indent, images and focus, the dotted pen, and the line columns of the ancestors that rows
    // of this paint have asked for, none of which an item's paint changes.
    struct PaintShared {
        bool taken = false;
        COLORREF background = 0;
        COLORREF lines = 0;
        COLORREF lookText = 0; // the look's text colour, for an item that gets the system's
        int indent = 0;
        DWORD style = 0;
        bool focused = false;
        CRect client;
        CImageList* images = nullptr;
        CImageList* stateImages = nullptr;
        int imageWidth = 0;
        int imageHeight = 0;
        int stateImageWidth = 0;
        int stateImageHeight = 0;
        platform::GdiHandle<HPEN> dottedPen;
        std::map<HTREEITEM, int> lineColumns;
    };
    PaintShared& SharedForPaint();
    int AncestorLineColumn(HTREEITEM item, int indent);

    std::map<HTREEITEM, COLORREF> m_itemTextColors;
    bool m_paintingItem = false;
    LRESULT m_controlDrawResult = CDRF_DODEFAULT;
    HTREEITEM m_hotItem = nullptr;
    HTREEITEM m_hotGlyphItem = nullptr;
    PaintShared m_paintShared;
    // Borrowed from the thread's renderer cache for one paint; each may be null.
    CSkinnedControlRenderer* m_itemBackground = nullptr;
    CSkinnedControlRenderer* m_glyphs[3] = {nullptr, nullptr, nullptr};
    // The subclass deletes itself with the window; dropped at WM_DESTROY.
    CSubclassTreeCtrl* m_subclass = nullptr;
    bool m_wrapOnTakeover = true;
    bool m_wrapped = false;
    platform::GdiHandle<HRGN> m_borderRegion;
    // Last: the wrapper's window is destroyed before the fields above go.
    std::unique_ptr<CTreeCtrlWrapper> m_wrapper;
};
