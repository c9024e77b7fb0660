#pragma once
// The small floating window of the value ratio A/B: a choice button that selects the statistic
// compared and, beside it, the ratio as a percentage. The thread's value ratio makes it when its
// region B is set and destroys it when it stops; the window only reads the ratio from its owner.
// Its close box stops the ratio, which destroys the window, so the object may be gone once a
// WM_CLOSE returns.
#include "app/notify/CNotificationTarget.h"
#include "measurements/manager/CValueRatioChoiceButton.h"
#include "measurements/manager/ValueRatioStatistics.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/controls/CStatic.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "ui/dialogs/CFlatWindowBase.h"

#include <cstdint>
#include <string>

class CDataExchange;
class CMeasurementValueRatio;

// The child id of the statistic's choice button.
inline constexpr UINT IDC_VALUE_RATIO_CHOICE_BTN = 61320;

class CMeasurementValueRatioWnd : public CFlatWindowBase<CWnd>, public CNotificationTarget {
public:
    // The value label's child id.
    static constexpr UINT kValueLabelId = 0xFFFF;
    // The context menu of the window and its copy command.
    static constexpr UINT kContextMenuId = 19197;
    static constexpr UINT kCopyCommand = 32768;
    // The statistic a new window shows until the stored choice is read.
    static constexpr std::int32_t kDefaultStatistic = measurements::kDefaultValueRatioStatistic;
    static constexpr int kStatisticCount = static_cast<int>(measurements::kValueRatioStatisticNames.size());

    // `owner` outlives the window: it destroys it before it goes.
    CMeasurementValueRatioWnd(CMeasurementValueRatio* owner, bool inMammography);
    ~CMeasurementValueRatioWnd() override;

    QV_DECLARE_MESSAGE_MAP()

    // Binds the choice button to its child window.
    virtual void DoDataExchange(CDataExchange* exchange);

    const NotificationMap& GetNotificationMap() const override;

    // The owner's ratio of the statistic as the label shows it; the regions' views redraw their
    // label boxes when the text changed.
    void UpdateValue();
    // The window's font for both children, from the view text settings.
    void ApplyFont();
    // Sizes the window around the button's and the value's texts and places the children.
    void Layout();
    // The ratio as Unicode text on the clipboard; nothing is copied when the clipboard cannot be
    // had.
    void CopyValue();

    CMeasurementValueRatio* GetOwner() const { return m_owner; }
    bool IsInMammography() const { return m_inMammography; }
    std::int32_t GetStatistic() const { return m_statistic; }
    const std::wstring& GetValueText() const { return m_valueText; }
    CValueRatioChoiceButton& GetChoiceButton() { return m_choiceButton; }
    CStatic& GetValueLabel() { return m_valueLabel; }
    HFONT GetFont() const { return m_font.Get(); }

private:
    int OnCreate(CREATESTRUCTW* create);
    void OnPaint();
    void OnClose();
    void OnShowWindow(BOOL show, UINT status);
    void OnDestroy();
    BOOL OnEraseBkgnd(HDC dc);
    void OnKillFocus(HWND window);
    void OnSetFocus(HWND window);
    void OnStatisticChosen();
    void OnMouseMove(UINT flags, CPoint point);
    void OnContextMenu(HWND window, CPoint point);

    void OnValuesChanged(UINT_PTR first, UINT_PTR second);
    void OnFontsChanged(UINT_PTR first, UINT_PTR second);
    // A key pressed anywhere in the thread: Ctrl+C while the frame is active copies and answers
    // 0 (taken); anything else answers 1.
    INT_PTR OnKeyNotification(UINT_PTR first, UINT_PTR second);

    // The ratio's text: "%5.2lf %%" of the percentage in the label, "%.*lf %%" on the clipboard.
    std::wstring FormatValue(bool forClipboard) const;

    CMeasurementValueRatio* m_owner; // not owned: the owner destroys this window first
    std::int32_t m_statistic = kDefaultStatistic;
    CValueRatioChoiceButton m_choiceButton;
    std::wstring m_valueText;
    platform::GdiHandle<HFONT> m_font;
    CStatic m_valueLabel;
    bool m_inMammography;
    bool m_registered = false;
};
