#pragma once
// The digital subtraction sub-dialog of the DSA page: switches the active image view between no
// subtraction, automatic subtraction (the masks the image defines itself) and manual subtraction
// (a mask group edited here), chooses the mask frame, the range of frames the masks apply to and
// whether the mask stays or moves with the frame, and shifts the masks with four arrow buttons.
// Every change goes to the active image view, for its scope; the view is the source of truth and
// the page reads it again on every refresh. Manual subtraction over an image without masks of its
// own hands the image a default group (frames 2 to n against frame 1) and looks for it on the
// image again: an image that could not keep it leaves the page and the view without subtraction.
//
// Files: CToolsDsaDlg.cpp (making, set-up, looks, notifications, showing the view's state),
// CToolsDsaDlgInput.cpp (check buttons, radios, arrows and centre, frame bars).
#include "platform/mfc/controls/CStatic.h"
#include "toolspanel/base/ActiveImageView.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "ui/controls/CButtonEx.h"
#include "ui/controls/CScrollBarEx.h"
#include "ui/controls/CStaticSeparator.h"

#include <array>
#include <memory>
#include <string>

class CDataExchange;
class CImageView;

namespace ImageData {
class SubtractionMask;
class SubtractionMasksGroup;
}

namespace odm {
class Image;
}

class CToolsDsaDlg : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_DSA_TAB.
    static constexpr int kAutoCheckId = 1768;           // IDC_CHECK_AUTO
    static constexpr int kManualCheckId = 17713;        // IDC_CHECK_MANUAL
    static constexpr int kStaticRadioId = 2401;         // IDC_RADIO_STATIC_MASK
    static constexpr int kDynamicRadioId = 1720;        // IDC_RADIO_DYNAMIC_MASK
    static constexpr int kMaskBarId = 17707;            // IDC_SB_MASK_START: the mask frame, from 1
    static constexpr int kFirstFrameBarId = 17709;      // IDC_SB_START_APLICABLE_FRAME
    static constexpr int kLastFrameBarId = 17714;       // IDC_SB_LAST_APLICABLE_FRAMES
    static constexpr int kMaskTextId = 17708;           // IDC_ST_MASK_START
    static constexpr int kFirstFrameTextId = 17710;     // IDC_ST_START_APLICABLE_FRAME
    static constexpr int kLastFrameTextId = 17715;      // IDC_ST_LAST_APLICABLE_FRAME
    static constexpr int kShiftXTextId = 17711;         // IDC_ST_X: "x:%3.2lf"
    static constexpr int kShiftYTextId = 17712;         // IDC_ST_Y: "y:%3.2lf"
    static constexpr int kUpId = 1684;                  // IDC_BTN_UP: masks +1 in y
    static constexpr int kDownId = 1680;                // IDC_BTN_DOWN: masks -1 in y
    static constexpr int kLeftId = 1686;                // IDC_BTN_LEFT: masks -1 in x
    static constexpr int kRightId = 1687;               // IDC_BTN_RIGHT: masks +1 in x
    static constexpr int kCentreId = 1688;              // IDC_BTN_CENTER: undoes the shown shift
    static constexpr int kMaskCaptionId = 17950;        // IDC_STATIC_STMF
    static constexpr int kFirstFrameCaptionId = 17951;  // IDC_STATIC_SAF
    static constexpr int kLastFrameCaptionId = 17952;   // IDC_STATIC_AFC
    static constexpr int kAlgorithmSeparatorId = 17953; // IDC_STATIC_ALG
    static constexpr int kMaskSeparatorId = 17957;      // IDC_STATIC_MASK
    static constexpr int kRangeSeparatorId = 17958;     // IDC_STATIC_APL

    // The subtraction the page shows.
    enum class Mode { Automatic = 0, Manual = 1, Off = 2 };
    // Static: one mask frame for every frame; dynamic: the mask frame moves along with the frame.
    enum class MaskKind { Static = 0, Dynamic = 1 };

    CToolsDsaDlg();
    ~CToolsDsaDlg() override;

    // --- The base's slots.
    std::string GetName() override { return "Dsa"; }
    // Like RefreshFromActiveView, except that an empty mask group of the view stays the group
    // shown while the mask comes from the image's group.
    void UpdateFromView() override;
    BOOL OnInitDialog() override;
    void OnApplicationLookChanged(UINT code) override;
    const NotificationMap& GetNotificationMap() const override;

    // The main frame's active view when it is an image view; null otherwise.
    static CImageView* GetActiveImageView() { return toolspanel::ActiveImageView(); }
    // The view's mask group (or, without one that holds a mask, the current image's) and its
    // first mask shown on every control.
    void RefreshFromActiveView();
    // Sets every control from `view`, the first mask of a group and the group; each may be null.
    void ShowSubtractionState(CImageView* view, const ImageData::SubtractionMask* mask,
                              const ImageData::SubtractionMasksGroup* group);
    // The manual controls: every control but the two check buttons. Disabling hides the five
    // texts, enabling shows them.
    void DisableManualControls();
    void EnableManualControls();
    // Both of the above: the manual controls enabled and their texts shown, or neither.
    void SetManualControlsOn(bool on);
    // The two check buttons; automatic subtraction stays disabled for an image that defines no
    // masks of its own.
    void SetModeButtonsEnabled(bool enable);

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnAutoClicked();
    void OnManualClicked();
    void OnStaticClicked() { OnMaskKindClicked(MaskKind::Static); }
    void OnDynamicClicked() { OnMaskKindClicked(MaskKind::Dynamic); }
    void OnUpClicked() { OnShiftStep(m_up, m_down, m_shiftY, +1, false); }
    void OnDownClicked() { OnShiftStep(m_down, m_up, m_shiftY, -1, false); }
    void OnLeftClicked() { OnShiftStep(m_left, m_right, m_shiftX, -1, true); }
    void OnRightClicked() { OnShiftStep(m_right, m_left, m_shiftX, +1, true); }
    void OnCentreClicked();
    void OnHScroll(UINT code, UINT position, HWND bar);

    // Notifications 3 (the views changed) and 41 (a view's frame changed) read the view as a
    // refresh does, 47 (a view's picture was rebuilt) as the base's update does. A view rebuilds
    // its picture for every subtraction the page hands it, so 47 also brings the bars and the
    // shift texts to the group a bar, radio or arrow made: the page does not move them itself.
    INT_PTR OnViewsChanged(UINT_PTR, UINT_PTR);
    INT_PTR OnViewGeometryChanged(UINT_PTR, UINT_PTR);

    // The view read as RefreshFromActiveView (`keepEmptyViewGroup` false) or UpdateFromView
    // (true) read it. The image's group is copied only for manual subtraction, where the view's
    // own group holds no mask to show.
    void ReadActiveView(bool keepEmptyViewGroup);
    // The manual button's work; `again` once the default group was handed to the image, which
    // keeps none when it cannot allocate its copy.
    void SwitchManual(CImageView& view, bool again);
    // The bars, texts, shifts and radios from the image's group when manual subtraction starts.
    void ShowImageGroup(const odm::Image& image, const ImageData::SubtractionMasksGroup& group);
    void OnMaskKindClicked(MaskKind kind);
    // One step of an arrow button: its value goes to its twin and, when it differs from the
    // shown shift, the view's masks move by `direction` along x or y.
    void OnShiftStep(CButtonEx& button, CButtonEx& twin, double& shift, int direction, bool alongX);
    // The view's subtraction for its scope; `options` carries the anatomic background.
    static void ApplySubtraction(CImageView& view, bool on, const ImageData::SubtractionMasksGroup* group,
                                 bool withOptions);
    // A copy of the view's mask group; null when its processing holds none.
    static std::unique_ptr<ImageData::SubtractionMasksGroup> CopyViewMasks(CImageView& view);
    // The copy rebuilt over (mask, first, last) by the bar that chose them, for the mask kind.
    void Rebuild(ImageData::SubtractionMasksGroup& group, int bar, int mask, int first, int last) const;
    static void SendSubtractionChanged();
    // The mask's first mask frame; 0 for none.
    static int FirstMaskFrame(const ImageData::SubtractionMask& mask);
    // The last frame a group covers by its masks: one mask per frame from the first mask's
    // applicable frame on, and one frame more when its mask frame lies among them; at most
    // `frames`.
    static int CoveredLastFrame(const ImageData::SubtractionMasksGroup& group, const ImageData::SubtractionMask& mask,
                                int frames);

    // The bars take frames 1 to `frames`; the texts show the position against it.
    void ShowBar(CScrollBarEx& bar, CStatic& text, int position, int frames);
    // A bar's text after a move of the user's: the pack's text of the frame and the frames.
    void ShowBarText(CStatic& text, int position, int frames);
    // The mask's shift becomes the page's: the fields, the arrows' values and the two texts.
    void ShowMaskShift(const ImageData::SubtractionMask& mask);
    void ShowShifts(double x, double y);
    void SetArrowValues(double value);
    void ShowMaskKind(MaskKind kind);
    void LoadButtonImages(int look);
    // Every control of the page but the two check buttons and the five texts.
    std::array<CWnd*, 16> ManualControls();
    // The texts of the bars and of the shift, shown only with the manual controls.
    std::array<CStatic*, 5> ManualTexts();

    Mode m_mode = Mode::Off;
    MaskKind m_maskKind = MaskKind::Static;
    // The shift the page shows, in steps of the arrow buttons.
    double m_shiftX = 0;
    double m_shiftY = 0;

    CButtonEx m_autoCheck;
    CButtonEx m_manualCheck;
    CButtonEx m_staticRadio;
    CButtonEx m_dynamicRadio;
    CScrollBarEx m_maskBar;
    CScrollBarEx m_firstFrameBar;
    CScrollBarEx m_lastFrameBar;
    CStatic m_maskText;
    CStatic m_firstFrameText;
    CStatic m_lastFrameText;
    CStatic m_shiftXText;
    CStatic m_shiftYText;
    CButtonEx m_up;
    CButtonEx m_down;
    CButtonEx m_left;
    CButtonEx m_right;
    CButtonEx m_centre;
    CStatic m_maskCaption;
    CStatic m_firstFrameCaption;
    CStatic m_lastFrameCaption;
    CStaticSeparator m_algorithmSeparator;
    CStaticSeparator m_maskSeparator;
    CStaticSeparator m_rangeSeparator;
};
