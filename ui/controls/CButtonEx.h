#pragma once
// The owner-drawn button of the program's dialogs: push buttons (also default and split ones and
// push-like check boxes), check boxes, radio buttons and group boxes in one class. It paints
// from the control styles of its look, with the colours of its window's colour provider, and
// falls back to the classic frame controls when no style loads. It adds an icon or a two-image
// strip beside the text, a drop-down arrow that makes it a menu button, a tooltip, and a numeric
// mode in which holding the button steps a value by growing steps.
//
// The window keeps BS_OWNERDRAW; the type it was made with lives in the object, which answers
// every button message from it.
#include "platform/base/Types.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/controls/CButton.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CRect.h"

#include <memory>
#include <string>

class CDC;
class CRgn;
class CSkinnedControlRenderer;
class CToolTipCtrl;
struct CRuntimeClass;

// The bits of CButtonEx's state flags.
inline constexpr DWORD kButtonCheckMask = 0x0003;
inline constexpr DWORD kButtonPushed = 0x0004;
inline constexpr DWORD kButtonFocused = 0x0008;
inline constexpr DWORD kButtonCaptured = 0x0010;
inline constexpr DWORD kButtonMousePress = 0x0020;
inline constexpr DWORD kButtonInClick = 0x0040;
inline constexpr DWORD kButtonDrawDefault = 0x0080;
inline constexpr DWORD kButtonTakingCapture = 0x0100;
inline constexpr DWORD kButtonHot = 0x0200;
inline constexpr DWORD kButtonReportingStep = 0x0400;
inline constexpr DWORD kButtonDropDownPressed = 0x0800;
inline constexpr DWORD kButtonNoClickOnFocus = 0x1000;

// The drawing kinds of GetKindAndState.
inline constexpr int kButtonKindOther = 0;
inline constexpr int kButtonKindPush = 1;
inline constexpr int kButtonKindRadio = 2;
inline constexpr int kButtonKindCheck = 3;

// The auto-repeat timer of the numeric mode.
inline constexpr UINT_PTR kButtonRepeatTimer = 1;

class CButtonEx : public CButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CButtonEx();
    ~CButtonEx() override;
    CButtonEx(const CButtonEx&) = delete;
    CButtonEx& operator=(const CButtonEx&) = delete;

    // Set-up in one call: the icon resource (shown), its size, the tooltip and the font.
    void Setup(UINT iconResourceId, LPCWSTR tooltipText, int tooltipWidth, int iconSize, bool keepIconSize);
    // The icon `resourceId` of the current resource module; false when it is shown and cannot be
    // loaded.
    bool SetIconResource(UINT resourceId, bool show);
    // The button owns `icon` from now on. False for a null icon when shown.
    bool SetIcon(HICON icon, bool show);
    // The icon's draw size (-1 automatic), raised to the minimum icon size; false without icon.
    bool SetIconSize(int size, bool keepIconSize);
    void SetMinIconSize(int size);
    // The bitmap resource as a strip of two images: a grey one for the disabled button, then the
    // bitmap itself.
    bool LoadImages(UINT bitmapResourceId);
    // The bitmap resource the shown images came from; 0 when they did not come from one.
    UINT GetImagesResourceId() const { return m_imagesResourceId; }
    // The same from the toolbars' image of a command; false when the command has none.
    bool SetImageFromCommand(UINT commandId);
    // The tooltip text (cut at its first line break and to 255 characters); a null text switches
    // the tip off. False when the button has no window.
    bool SetTooltip(LPCWSTR text, int maxWidth);
    // Whether the button reports itself to the dialog manager as a default or non-default push
    // button; clearing it also drops the default look, and giving it back restores it only to a
    // push or split button.
    void SetDefaultCapable(bool capable);
    bool IsDefaultCapable() const { return m_pushCapable != 0; }
    // The tip's text is asked of the owner (TTN_NEEDTEXT) whenever it shows.
    bool SetTooltipCallback(int maxWidth);
    // A string of the current resource module as the tip's text.
    bool SetTooltip(UINT textId, int maxWidth);
    // 0 centre, 1 right, 2 left, 3 top, 4 bottom.
    void SetTextAlign(int alignment);
    // 0 image above the text, 1 right of it, 2 below it, 3 left of it.
    void SetImageTextLayout(int layout);
    void SetMinTextHeight(int height);
    void SetButtonStyle(UINT type);
    void SetDropDownArrow(bool show, bool pointsDown);
    void SetNoClickOnFocus(bool on);
    // The own font (face and height) or the one the window was given, then the text measured.
    void UpdateFont();
    void SetFontFace(const std::wstring& face, int height);
    CSize MeasureText(const std::wstring& text);
    // What the owner erases behind the button: the client rectangle, for a group box only its
    // frame lines and caption so that the controls inside keep their pixels.
    void GetEraseRegion(CRgn& region);

    // The numeric mode.
    double GetNumericValue() const { return m_numericValue; }
    void SetNumericValue(double value);
    void SetNumericMin(double minimum);
    void SetNumericMax(double maximum);
    void SetNumericRange(double minimum, double maximum);
    void SetNumericStep(double factor, double initialStep);
    void SetNumericStepLimit(double limit);
    // True only while a step is being reported to the parent.
    bool IsNumericStep() const { return (m_stateFlags & kButtonReportingStep) != 0; }
    // The step the value moves by now (the first step at the press, grown at each repeat).
    double GetCurrentStep() const { return m_currentStep; }
    double GetNumericMin() const { return m_numericMin; }
    double GetNumericMax() const { return m_numericMax; }

    int GetIconDrawSize() const { return m_iconDrawSize; }
    CToolTipCtrl* GetToolTip() const { return m_toolTip; }
    UINT GetStoredButtonType() const { return m_buttonType; }
    bool IsDefault() const { return m_default != 0; }

    // The class library's overridables.
    void DrawItem(DRAWITEMSTRUCT* item) override;
    BOOL PreTranslateMessage(MSG* message) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The operations the button adds, in this order; choice buttons replace some.
    virtual void NotifyClicked();
    virtual void NotifyDropDown();
    virtual void DrawCheckOrRadioItem(CDC& dc, const DRAWITEMSTRUCT& item);
    virtual void DrawPushItem(CDC& dc, const DRAWITEMSTRUCT& item);
    virtual void DrawGroupItem(CDC& dc, const DRAWITEMSTRUCT& item);
    virtual void DrawCheckOrRadio(CDC& dc, const DRAWITEMSTRUCT& item);
    virtual void DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void DrawPushBackground(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void DrawPushText(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void DrawPushImage(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void DrawPushFocus(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void DrawDropDownArrow(CDC& dc, const DRAWITEMSTRUCT& item, int state);
    virtual void GetKindAndState(int& kind, int& state);
    virtual CSkinnedControlRenderer* GetStyleRenderer(int kind);
    virtual DWORD GetButtonFlags();
    virtual int GetDropDownWidth();
    virtual HBRUSH CtlColor(CDC& dc, UINT controlType);
    virtual void EnableButton(bool enable);
    virtual void DrawGroupBox(CDC& dc, const CRect& rect);

    // Owners set these directly.
    bool m_autoRepeat = false;
    int m_initialDelay = 700;
    int m_repeatPeriod = 100;
    int m_backgroundMode = 2;
    COLORREF m_textColor = static_cast<COLORREF>(-1);
    COLORREF m_disabledTextColor = static_cast<COLORREF>(-1);
    bool m_skinned = true;

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The members in the order the button keeps them.
    int m_pushCapable = 0;
    int m_default = 0;
    UINT m_buttonType = 0;
    DWORD m_stateFlags = 0;
    std::wstring m_text;
    HICON m_icon = nullptr;
    CRect m_contentRect;
    CRect m_textRect;
    CRect m_imageRect;
    int m_alignment = 0;
    UINT m_iconResource = 0;
    bool m_showIcon = false;
    int m_iconDrawSize = -1;
    int m_textWidth = 0;
    int m_textHeight = 0;
    int m_singleLineTextWidth = 0;
    int m_minTextHeight = -1;
    int m_minTextWidth = -1;
    CFont m_font;
    HFONT m_fontInUse = nullptr;
    CPoint m_iconPosition;
    UINT m_textFormat = 0;
    std::wstring m_fontFace;
    int m_fontHeight = -1;
    int m_imageTextLayout = 0;
    ICONINFO m_iconInfo{};
    bool m_iconInfoValid = false;
    int m_minIconSize = 16;
    bool m_showDropDownArrow = false;
    bool m_arrowPointsDown = true;
    UINT_PTR m_repeatTimer = 0;
    double m_numericValue = 0.0;
    double m_currentStep = 2.0;
    double m_numericMax = 1e9;
    double m_numericMin = -1e9;
    double m_stepFactor = 1.3;
    bool m_layoutDirty = false;
    bool m_keepIconSize = false;
    double m_initialStep = 1.0;
    CToolTipCtrl* m_toolTip = nullptr; // Made and deleted through the tooltip manager.
    bool m_stepLimitOn = false;
    double m_stepLimit = 1.0;
    bool m_repeatSuspended = false;
    std::unique_ptr<CMFCToolBarImages> m_images;
    UINT m_imagesResourceId = 0;
    // The renderers belong to the thread's cache; the button only remembers which it uses, and
    // under which visual-manager class and surface colour they were made.
    const CRuntimeClass* m_rendererOwner = nullptr;
    CSkinnedControlRenderer* m_checkBoxRenderer = nullptr;
    CSkinnedControlRenderer* m_radioButtonRenderer = nullptr;
    CSkinnedControlRenderer* m_pushButtonRenderer = nullptr;
    COLORREF m_rendererSurfaceColor = static_cast<COLORREF>(-1);

    void DropRenderers();
    // The renderer a kind draws with, null for classic drawing (no style, or skinning off).
    CSkinnedControlRenderer* SkinnedRenderer(int kind);
    // The font in use, else the interface font.
    HFONT DrawingFont() const;

private:
    // Creation or subclassing: the type the window had, then BS_OWNERDRAW.
    void TakeOverStyle(DWORD style, bool frameChanged);
    void RecomputeLayout();
    void ReleaseIconInformation();
    // What the button owns beside its window: the icon with its bitmaps, and the tip.
    void ReleaseIconAndTooltip();
    void ReplaceIcon(HICON icon, bool show);
    [[nodiscard]] bool FillImagesFrom(HBITMAP bitmap, CSize size);
    [[nodiscard]] bool ApplyTooltipText(LPCWSTR text, int maxWidth);
    void RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsSplitType() const;
    bool RepeatsWhenHeld() const;
    bool IsGroupBox() const;
    // The drawing kind of the stored type alone, before BS_PUSHLIKE makes any kind a push button.
    int KindOfStoredType() const;
    // The drop-down part at the right of the button rectangle `button`.
    CRect DropDownRect(const CRect& button);
    int ClassicBoxSize() const;
    // The frame and caption rectangles of a group box drawn in `rect`, measured in `dc` with the
    // drawing font selected.
    void LayOutGroupBox(CDC& dc, const CRect& rect, CRect& frame, CRect& caption);
    // The same, over the client area, measured in a DC of the window.
    void LayOutGroupBoxInWindow(CRect& frame, CRect& caption);
    // The caption rectangle the group box shows now; empty when it shows none.
    CRect CurrentCaptionGap();
    // Paints `caption` with the owner's background brush, or its colour without one.
    void FillCaptionGround(CDC& dc, const CRect& caption);
    void InvalidateLayout();

    // Press, release and the numeric steps.
    void PressWithMouse(CPoint point, WPARAM keys, UINT message, LRESULT& result, bool& handled);
    void StartNumericPress();
    void NumericTick();
    // The value grows by the current step and is reported; inside the range the timer runs again
    // after `delay` (none for 0).
    void StepAndRepeatAfter(int delay);
    void ReportStep(double value);
    void SetPushedState(bool pushed);
    void SetCheckState(UINT check);
    // The press ends: the pushed look goes and, when `click`, the button clicks.
    void EndPress(bool click);
    void Click();
    void UncheckGroupSiblings();
    void KillRepeatTimer();
    void SendSelf(UINT message, WPARAM wParam, LPARAM lParam);
    // Tells the parent `code` (BN_) by WM_COMMAND.
    void SendCommand(WORD code);

    // The message handlers.
    LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    void OnDestroyMessage();
    void OnPaintMessage();
    LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    void OnSetFontMessage(WPARAM wParam, LPARAM lParam);
    void OnEnableMessage(bool enabled);
    void OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
    void OnKillFocusMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCodeMessage(WPARAM wParam, LPARAM lParam);
    void OnCharMessage(WPARAM wParam);
    LRESULT OnKeyDownMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyUpMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUpMessage(WPARAM wParam, LPARAM lParam);
    void OnMouseMoveMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChangedMessage(WPARAM wParam, LPARAM lParam);
    void OnClickMessage();
    void OnSetCheckMessage(WPARAM wParam);
    LRESULT OnGetStateMessage(WPARAM wParam, LPARAM lParam);
    void OnSetStyleMessage(WPARAM wParam, LPARAM lParam);

    // --- The default-button capability's own state.
private:
    // Set by SetDefaultCapable(false): the button then reports no push-button code at all.
    bool m_defaultCapabilityCleared = false;
};
