#pragma once
// The Tools page's filter sub-dialog: one slider sets the spatial filter of the main frame's
// active view, softening left of the middle, sharpening right of it, none in the middle; a
// double click on it takes the view back to the unfiltered image. Three labels show which of
// the three the view has. The view's processing description is what the page shows: it reads
// it anew when the active view or a view's filter changes.
#include "platform/mfc/controls/CStatic.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/pages/CClickSliderCtrl.h"

#include <cstdint>
#include <string>

class CDataExchange;

namespace toolspanel {

// A slider position as a filter: its kind (the filter stage's kSmoothing or kSharpening, 0 none)
// and level (the index into the filter stage's kernel tables).
struct FilterSetting {
    std::uint32_t kind = 0;
    std::int32_t level = 0;
    bool operator==(const FilterSetting&) const = default;
};

// Position p < 0 is soften level -p - 1, p > 0 sharpen level p - 1, 0 no filter.
FilterSetting FilterSettingAt(int position);
// The position of a view's filter: -level - 1 for soften, level + 1 for sharpen; for any other
// kind the level itself.
int FilterPositionOf(std::uint32_t kind, std::int32_t level);

}

class CToolsFilterTab : public CToolsRollUpSubDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    // The controls of the template IDD_TOOLS_FILTER_TAB.
    static constexpr int kSliderId = 1017;         // IDC_SLIDER_LEVEL
    static constexpr int kSoftenLabelId = 17939;   // IDC_SOFTEN_LBL: enabled while softened
    static constexpr int kOriginalLabelId = 17940; // IDC_ORIGINAL_LBL: enabled while unfiltered
    static constexpr int kSharpenLabelId = 17941;  // IDC_SHARPEN_LBL: enabled while sharpened

    // The slider times its presses by `ticks` (GetTickCount when null).
    explicit CToolsFilterTab(CClickSliderCtrl::TickSource ticks = nullptr);
    ~CToolsFilterTab() override;

    std::string GetName() override { return "Filter"; }
    BOOL OnInitDialog() override;
    void UpdateFromView() override;
    const NotificationMap& GetNotificationMap() const override;

    // The slider position last applied or read.
    int GetFilterPosition() const { return m_filterPosition; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnHScroll(UINT code, UINT position, HWND bar);
    void OnSliderDoubleClick();
    // Notifications 3 (the active view changed) and 32 (a view's filter changed).
    INT_PTR OnViewChanged(UINT_PTR, UINT_PTR);

    int m_filterPosition = 0;

    CClickSliderCtrl m_slider;
    CStatic m_softenLabel;
    CStatic m_originalLabel;
    CStatic m_sharpenLabel;
};

namespace toolspanel {
// The filter sub-dialog's maker, for the panel.
void RegisterFilterTab();
}
