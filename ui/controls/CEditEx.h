#pragma once
// The class library's edit control with the flat frame of CSubclassEdit attached to its window,
// whether the library takes over an existing item or the program creates the window. On demand
// it lays a tip with the whole text over itself while the text runs past its visible area.
// Neighbours that paint in the edit's look (an up-down buddy) ask it for its frame's state and
// background.
#include "platform/mfc/controls/CEdit.h"
#include "platform/mfc/core/CPoint.h"

#include <memory>

class CStaticToolTipCtrl;
class CSubclassEdit;

class CEditEx : public CEdit {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The tool of the clipped-text tip.
    static constexpr UINT_PTR kClippedTextToolId = 1034043602;

    CEditEx();
    ~CEditEx() override;

    // Turns the clipped-text tip on or off; with a window the tip follows at once.
    void EnableClippedTextTip(bool show);
    bool IsFrameFocused() const;
    bool IsFrameHot() const;
    // The frame's background (forStatic: as a read-only edit); COLOR_WINDOW without a frame.
    virtual COLORREF GetBackgroundColor(HDC dc, BOOL forStatic);

    // The frame of the window; null before the window exists and after WM_DESTROY.
    CSubclassEdit* GetSubclass() const { return m_subclass; }
    // The clipped-text tip while one is up; null otherwise.
    CStaticToolTipCtrl* GetClippedTextTip() const { return m_textTip.get(); }

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    void OnDestroy();
    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

    // Shows, updates or removes the tip as the text is clipped now.
    void UpdateClippedTextTip();
    void RemoveClippedTextTip();

private:
    void AttachFrame();

    // Deleted by the subclassing layer when the window goes; cleared at WM_DESTROY.
    CSubclassEdit* m_subclass = nullptr;
    std::unique_ptr<CStaticToolTipCtrl> m_textTip;
    bool m_showClippedText = false;
};
