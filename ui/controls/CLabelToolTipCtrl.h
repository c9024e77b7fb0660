#pragma once
// The tip a list shows over a cell whose text is cut off: it carries the whole text and lays it
// exactly where the cell's text stands, whatever the column's alignment. The list makes one for
// the hot cell, adds the cell's tool to it and activates it; it destroys the tip when the hot
// item changes.
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CQuenryToolTipCtrl.h"

#include <memory>

class CLabelToolTipCtrl : public CQuenryToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CLabelToolTipCtrl();
    ~CLabelToolTipCtrl() override;

    UINT_PTR GetToolId() const { return m_toolId; }
    CWnd* GetOwnerWnd() const { return m_owner; }
    // In the owner's client coordinates.
    const CRect& GetLabelRect() const { return m_labelRect; }
    // Where the tip was shown last, in screen coordinates; empty before the first show.
    const CRect& GetTipLocation() const { return m_tipLocation; }

    BOOL PreCreateWindow(CREATESTRUCTW& create) override;

protected:
    // Reflected TTN_SHOW: places the tip over the label, then lets the feature-pack tip size and
    // show itself there.
    void OnShowOverLabel(NMHDR* header, LRESULT* result);

private:
    friend std::unique_ptr<CLabelToolTipCtrl> CreateLabelToolTip(CWnd* owner, const RECT& labelRect, UINT_PTR toolId);

    UINT_PTR m_toolId = 0;
    CWnd* m_owner = nullptr; // the list; it destroys the tip before its own window goes
    CRect m_tipLocation;
    CRect m_labelRect;
};

// A tip for `owner` over the label `labelRect` (owner's client coordinates), with the program's
// tooltip parameters without the balloon shape, its window made (TTS_ALWAYSTIP | TTS_NOPREFIX,
// passed through by the pointer). The caller adds the tool `toolId` and activates the tip. Null
// when the object or its window cannot be made: the cell then shows no tip.
std::unique_ptr<CLabelToolTipCtrl> CreateLabelToolTip(CWnd* owner, const RECT& labelRect, UINT_PTR toolId);
