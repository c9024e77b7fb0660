#pragma once
// An in-place tip: laid exactly over a control whose text does not fit, so that the whole text
// shows where the clipped one stands. Its user creates it for one control, adds the control's
// tool and decides when it shows; the tip keeps the text current and places itself.
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CQuenryToolTipCtrl.h"

#include <memory>
#include <string>

class CStaticToolTipCtrl : public CQuenryToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The longest text the tip shows, in UTF-16 units.
    static constexpr std::size_t kMaxTextLength = 255;

    // A tip for `target` (which owns its window) with the program's tooltip parameters, its
    // window made (TTS_ALWAYSTIP | TTS_NOPREFIX). The caller adds the tool of `target` with
    // `toolId`, activates the tip and keeps it no longer than `target`. Null when no object can
    // be made; a tip whose window could not be made answers GetSafeHwnd() null.
    static std::unique_ptr<CStaticToolTipCtrl> CreateForControl(CWnd* target, UINT_PTR toolId);
    // Gives the tool of `tip`'s target `text`, cut to kMaxTextLength, unless it has that text
    // already. Nothing for a null tip, a tip without window, or a tool that is not registered.
    static void UpdateToolText(CStaticToolTipCtrl* tip, std::wstring text);
    // Shows `text` in `tip` over `target`: the tip there takes the text, else a new one is made
    // with the tool `toolId` over `tool` (client coordinates of `target`). A tip whose window
    // cannot be made is dropped, so the next call tries again.
    static void ShowText(std::unique_ptr<CStaticToolTipCtrl>& tip, CWnd* target, UINT_PTR toolId, std::wstring text,
                         const RECT& tool);
    // Destroys the tip's window, if it still has one, and the tip.
    static void Remove(std::unique_ptr<CStaticToolTipCtrl>& tip);
    // Whether the tip has been placed over its target, that is shown at least once.
    bool IsPlaced() const;

    BOOL PreCreateWindow(CREATESTRUCTW& create) override;

protected:
    // Reflected TTN_SHOW: lays the label over the target's text, then lets the feature-pack tip
    // size and show itself there.
    void OnShowInPlace(NMHDR* header, LRESULT* result);

private:
    CWnd* m_target = nullptr; // the control shown over; it outlives the tip
    UINT_PTR m_toolId = 0;
    CRect m_placement; // screen coordinates; empty until the first show
};
