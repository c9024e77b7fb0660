#pragma once
// A ribbon edit box: a label, then an edit window of the given width on the bar, with spin
// buttons at its right when asked. The windows are made (CreateEditControl) and placed after
// each layout of the bar (OnAfterChangeRect); the text lives in the element while no window
// exists. A press on a spin button reports its step to OnSpin.
#include "platform/mfc/bars/CMFCRibbonButton.h"

#include <memory>
#include <string>

class CMFCRibbonRichEditCtrl;
class CSpinButtonCtrl;
class CWnd;

class CMFCRibbonEdit : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonEdit();
    // `width` is the edit window's width in pixels; `label` stands before it.
    CMFCRibbonEdit(UINT id, int width, LPCWSTR label = nullptr, int image = -1);
    ~CMFCRibbonEdit() override;

    void SetEditText(const std::wstring& text);
    // The edit window's text while it exists, else the element's.
    std::wstring GetEditText() const;
    void SetWidth(int width) { m_nWidth = width; }
    int GetWidth() const { return m_nWidth; }

    // Spin buttons stepping between `minimum` and `maximum`.
    void EnableSpinButtons(int minimum, int maximum);
    BOOL HasSpinButtons() const { return m_bHasSpinButtons; }
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }

    CMFCRibbonRichEditCtrl* GetEditCtrl() const { return m_pWndEdit.get(); }
    CSpinButtonCtrl* GetSpinCtrl() const { return m_pWndSpin.get(); }

    // Makes the edit window, a child of `parent` with `style`; null when it cannot be made.
    // Programs override it to add styles or to use an edit window of their own class.
    virtual CMFCRibbonRichEditCtrl* CreateEditControl(CWnd* parent, DWORD style);
    // A spin button was pressed: `delta` +1 up, -1 down. The spin shows the new position in
    // the edit window by itself.
    virtual void OnSpin(int delta);

    // After a layout: makes the edit (and spin) windows on the element's bar when they do not
    // exist yet and places them over the element's box; hides them while the element has no
    // room or is hidden.
    void OnAfterChangeRect(CDC* dc) override;
    BOOL OnNotify(NMHDR* header, LRESULT* result) override;

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    // The edit window takes the clicks.
    void OnClick(CPoint point) override;

    // The box the edit and spin windows cover (the bar's client coordinates).
    CRect GetBoxRect(CDC* dc) const;

protected:
    // Where the edit window (with the spin at its right, when there is one) lies in `box`.
    virtual CRect GetEditWindowRect(const CRect& box) const;
    // What the box holds beside the width the element was made with (a combo's drop button).
    virtual int GetBoxExtraWidth() const { return 0; }
    void DestroyWindows();
    // The label left of `box`.
    void DrawLabel(CDC* dc, const CRect& box);

    int m_nWidth = 0;
    std::wstring m_strEdit;
    BOOL m_bHasSpinButtons = FALSE;
    int m_nMin = 0;
    int m_nMax = 0;
    std::unique_ptr<CMFCRibbonRichEditCtrl> m_pWndEdit;
    std::unique_ptr<CSpinButtonCtrl> m_pWndSpin;
};
