#pragma once
// The window/level page of the touch panel: press-and-hold buttons and sliders for the window
// centre, width and shape of the active image view, and its presets.
#include "ui/controls/CButtonEx.h"
#include "imagedata/WindowLevelPreset.h"
#include "ui/controls/CSliderCtrlEx.h"
#include "frames/touch/CTouchModeTabPage.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/IconFunctions.h"

#include <array>
#include <cstdint>

class IFrameView;

class CTouchModeWLTabDlg : public CTouchModeTabPage {
    QV_DECLARE_MESSAGE_MAP()

public:
    // The controls of the page's template.
    static constexpr int kWindowAddId = 1684;
    static constexpr int kWindowSubId = 1686;
    static constexpr int kLevelAddId = 1685;
    static constexpr int kLevelSubId = 1687;
    static constexpr int kShapeAddId = 1688;
    static constexpr int kShapeSubId = 1689;
    static constexpr int kResetId = 1690;
    static constexpr int kInvertId = 1691;
    static constexpr int kApplyToAllId = 1692;
    static constexpr int kWindowSliderId = 1016;
    static constexpr int kLevelSliderId = 1017;
    static constexpr int kShapeSliderId = 1018;
    static constexpr int kWindowTextId = 17679;
    static constexpr int kLevelTextId = 17680;
    static constexpr int kShapeTextId = 1638;
    static constexpr int kWindowPictureId = 17686;
    static constexpr int kLevelPictureId = 17687;
    static constexpr int kShapePictureId = 17688;
    // The pictures above the sliders.
    static constexpr UINT kWindowPictureIcon = 665;
    static constexpr UINT kLevelPictureIcon = 666;
    static constexpr UINT kShapePictureIcon = 667;
    // The display-setting groups that reset and apply to all hand the main frame: window/level,
    // fusion window/level and inversion.
    static constexpr WPARAM kWindowLevelGroups = 28;

    CTouchModeWLTabDlg();
    ~CTouchModeWLTabDlg() override;

    // Places the controls once the page is in the tab list (the ranges first).
    void LayoutControls();
    // The value ranges and step limits from the active view (notification 3).
    void UpdateRanges();
    // The texts, sliders and buttons from the active view.
    void RefreshFromView();
    // Both presets back to the default preset.
    void ResetPresets();
    // The value texts, enabled states and the invert mark from the view.
    void UpdateTexts();

    // The preset edited for a subtracted image (kinds 1, 3, 5, 6) and for a plain one (0, 2, 4).
    const ImageData::WindowLevelPreset& GetFirstSlotPreset() const { return m_firstSlot; }
    const ImageData::WindowLevelPreset& GetSecondSlotPreset() const { return m_secondSlot; }
    std::int32_t GetLevelMin() const { return m_levelMin; }
    std::int32_t GetLevelMax() const { return m_levelMax; }
    std::int32_t GetWindowMax() const { return m_windowMax; }
    // The view the page works on now, or null.
    IFrameView* GetView() const;
    CButtonEx& GetButton(int id);
    CSliderCtrlEx& GetSlider(int id);

    BOOL OnInitDialog() override;
    const NotificationMap& GetNotificationMap() const override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnDestroy();
    void OnViewChanged(UINT_PTR, UINT_PTR);
    // The other button of the pair follows, then the centre (`level`) or the width goes into
    // the edited preset, which is applied.
    void OnWindowOrLevelClicked(CButtonEx& pressed, CButtonEx& other, bool level);
    void OnShapeClicked(CButtonEx& pressed, CButtonEx& other);
    void OnLevelAdd() { OnWindowOrLevelClicked(m_levelAdd, m_levelSub, true); }
    void OnLevelSub() { OnWindowOrLevelClicked(m_levelSub, m_levelAdd, true); }
    void OnWindowAdd() { OnWindowOrLevelClicked(m_windowAdd, m_windowSub, false); }
    void OnWindowSub() { OnWindowOrLevelClicked(m_windowSub, m_windowAdd, false); }
    void OnShapeAdd() { OnShapeClicked(m_shapeAdd, m_shapeSub); }
    void OnShapeSub() { OnShapeClicked(m_shapeSub, m_shapeAdd); }
    void OnInvert();
    void OnReset();
    void OnApplyToAll();

    // The preset the edit goes into: the first slot with kind 5 on a subtracted image, else the
    // second with kind 4.
    ImageData::WindowLevelPreset& EditedPreset(IFrameView& view);
    // Applies the preset that fits what the view shows; false when none fits.
    bool ApplyEditedPreset(IFrameView& view);
    // The repeat settings of the six stepping buttons, with the step limits of the ranges now.
    void ApplyRepeatConfigurations();
    // Whether reset and apply to all may act on the view: it shows a selection and the main
    // frame exists; the main frame's window, or null.
    HWND MainFrameForDisplaySettings(IFrameView* view) const;
    void ScalePictures();

    ImageData::WindowLevelPreset m_firstSlot;
    ImageData::WindowLevelPreset m_secondSlot;
    std::int32_t m_levelMin = 0;
    std::int32_t m_levelMax = 0;
    std::int32_t m_windowMin = 1;
    std::int32_t m_windowMax = 1;
    // The scaled copies the pictures show, destroyed with the window.
    std::array<platform::GdiHandle<HICON, &DestroyIcon>, 3> m_pictureIcons;

    CButtonEx m_windowAdd;
    CButtonEx m_windowSub;
    CButtonEx m_levelAdd;
    CButtonEx m_levelSub;
    CButtonEx m_shapeAdd;
    CButtonEx m_shapeSub;
    CButtonEx m_invert;
    CButtonEx m_reset;
    CButtonEx m_applyToAll;
    CSliderCtrlEx m_windowSlider;
    CSliderCtrlEx m_levelSlider;
    CSliderCtrlEx m_shapeSlider;
};
