// Reading the segmentation tool into the controls, each written only when what it shows changes.
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "measurements/tools/CRoiSegmentationTool.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ControlWrites.h"

#include <cstdio>
#include <iterator>

namespace {

// What the page shows of the tool; all empty and off while no segmentation is set up.
struct ToolReading {
    std::wstring name;
    std::wstring series;
    std::wstring plane;
    // The two thresholds start far above an ordinary value range, so without a tool
    // ThresholdBarPosition keeps both bars at the high end, position 10000, or at 0 while the
    // range itself is empty.
    double lower = 1e10;
    double upper = 1e10;
    bool useUpper = false;
    std::wstring first;
    std::wstring last;
    bool constraint = false;
    bool holes = false;
    bool singlePolygon = false;
    // Tells an attached tool whose options are all off from no tool at all; only when it is true
    // may UpdateFromView dereference the tool pointer.
    bool active = false;
};

// Gives the plane's direction only, such as "0.00, 0.00, 1.00". The offset is left out, so moving
// to a parallel plane leaves the text as it was.
std::wstring PlaneText(const zolib::Plane& plane)
{
    wchar_t text[128];
    std::swprintf(text, std::size(text), L"%.2lf, %.2lf, %.2lf", plane.A(), plane.B(), plane.C());
    return text;
}

// Takes one snapshot per refresh, so every later comparison works on the same values. A null or
// detached tool yields the defaults, which blank the texts and clear the checks.
ToolReading ReadTool(CRoiSegmentationTool* tool)
{
    ToolReading reading;
    if (tool == nullptr || !tool->IsAttached())
        return reading;
    reading.name = tool->m_structure->GetName();
    // A series of another type, or none, leaves the text empty.
    if (const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(tool->m_series))
        reading.series = series->GetListText(true);
    reading.plane = PlaneText(tool->m_plane);
    reading.lower = tool->m_lowThreshold;
    reading.upper = tool->m_highThreshold;
    reading.useUpper = tool->m_useUpperThreshold;
    if (tool->m_firstImage)
        reading.first = tool->m_firstImage->GetNumberText();
    if (tool->m_lastImage)
        reading.last = tool->m_lastImage->GetNumberText();
    // The call needs a box to fill, but the page uses only its result, as the state of the check
    // box.
    zolib::Rectangle box;
    reading.constraint = tool->GetConstraintBox(box);
    reading.holes = tool->m_withHoles;
    reading.singlePolygon = tool->m_singlePolygon;
    reading.active = true;
    return reading;
}

// The comparison is with the remembered text, not with the control. Code that writes the control
// by another way must update `shown` too, or the difference stays until the tool's text changes.
void ShowTextWhenChanged(CWnd& control, std::wstring& shown, const std::wstring& text)
{
    if (text == shown)
        return;
    shown = text;
    toolspanel::SetTextWhenDifferent(control, text);
}

void CheckWhenChanged(CButton& button, int& shown, bool checked)
{
    if (static_cast<int>(checked) == shown)
        return;
    shown = checked ? 1 : 0;
    toolspanel::SetCheckWhenDifferent(button, checked);
}

}

void CToolsRoiSegmentationTab::UpdateFromView()
{
    // A refresh can come before the controls exist or after the window has gone.
    if (!m_initialised || m_name.GetSafeHwnd() == nullptr)
        return;
    CRoiSegmentationTool* tool = GetTool();
    const ToolReading reading = ReadTool(tool);
    if (reading.active && tool->m_inSectionView)
        SetupSectionControls();

    ShowTextWhenChanged(m_series, m_shownSeries, reading.series);
    ShowTextWhenChanged(m_name, m_shownName, reading.name);
    ShowTextWhenChanged(m_plane, m_shownPlane, reading.plane);

    const int active = reading.active ? 1 : 0;
    // A bar's position depends on the range as well as on the value: a threshold of 500 stands at
    // 5000 over 0 to 1000 but at 2500 over 0 to 2000. A new range must therefore move the bars
    // even when the thresholds stay.
    const bool rangeChanged = m_rangeLow != m_shownRangeLow || m_rangeHigh != m_shownRangeHigh;
    if (reading.lower != m_shownLower || active != m_shownActive || rangeChanged) {
        toolspanel::SetTextWhenDifferent(m_lower,
                                         reading.active ? FormatThresholdValue(reading.lower) : std::wstring());
        toolspanel::SetPositionWhenDifferent(m_lowerBar,
                                             toolspanel::ThresholdBarPosition(reading.lower, m_rangeLow, m_rangeHigh));
        m_shownLower = reading.lower;
    }
    const int useUpper = reading.useUpper ? 1 : 0;
    const bool upperActive = reading.active && reading.useUpper;
    // Switching the upper threshold off blanks its text, while the bar keeps the place of the
    // value the tool still holds. The remembered use and active flags are stored further down
    // because this test needs their old values.
    if (reading.upper != m_shownUpper || useUpper != m_shownUseUpper || active != m_shownActive || rangeChanged) {
        toolspanel::SetTextWhenDifferent(m_upper, upperActive ? FormatThresholdValue(reading.upper) : std::wstring());
        toolspanel::SetPositionWhenDifferent(m_upperBar,
                                             toolspanel::ThresholdBarPosition(reading.upper, m_rangeLow, m_rangeHigh));
        m_shownUpper = reading.upper;
    }
    m_shownRangeLow = m_rangeLow;
    m_shownRangeHigh = m_rangeHigh;
    // Covers the check box being switched while the tool stays attached; a change of the active
    // state reaches the same three controls through EnableAllControls.
    if (useUpper != m_shownUseUpper) {
        m_shownUseUpper = useUpper;
        toolspanel::SetCheckWhenDifferent(m_useUpper, reading.useUpper);
        for (CWnd* control :
             {static_cast<CWnd*>(&m_upperBar), static_cast<CWnd*>(&m_upperLabel), static_cast<CWnd*>(&m_upper)})
            toolspanel::SetEnabledWhenDifferent(*control, upperActive);
        if (!reading.useUpper)
            toolspanel::SetTextWhenDifferent(m_upper, std::wstring());
    }

    ShowTextWhenChanged(m_first, m_shownFirst, reading.first);
    ShowTextWhenChanged(m_last, m_shownLast, reading.last);
    CheckWhenChanged(m_constrain, m_shownConstraint, reading.constraint);
    CheckWhenChanged(m_holes, m_shownHoles, reading.holes);
    CheckWhenChanged(m_singlePolygon, m_shownSinglePolygon, reading.singlePolygon);

    // The page remembers no state for these two buttons, so the main frame is asked at every
    // refresh.
    QueryMainFrameCommandUI(ID_ROI_CONTOUR_ADD, &m_adding);
    QueryMainFrameCommandUI(ID_ROI_CONTOUR_REMOVE, &m_removing);

    // The remembered flag starts at 1, so a first refresh without a tool counts as a change and
    // disables the controls.
    if (active != m_shownActive) {
        m_shownActive = active;
        EnableAllControls(reading.active, upperActive);
    }
    // Evaluated at every refresh because the answer can change while the tool stays attached.
    // Testing the active flag first also keeps a null tool from being dereferenced.
    toolspanel::SetEnabledWhenDifferent(m_constrain, reading.active && tool->IsShownIn(true));
}

// Rows of both variants are switched, hidden ones included, so ApplyRowLayout has only to show and
// place them.
void CToolsRoiSegmentationTab::EnableAllControls(bool active, bool upperActive)
{
    using P = CToolsRoiSegmentationTab;
    // Every control but the constraint box (which follows the tool's view), the contour-mode
    // buttons (the main frame's) and Cancel.
    static constexpr int kFollowActive[] = {
        P::IDC_STATIC_ROI_NAME,
        P::IDC_ROI_NAME,
        P::IDC_STATIC_ROI_SERIES,
        P::IDC_ROI_SERIES,
        P::IDC_STATIC_ROI_PLANE,
        P::IDC_ROI_PLANE,
        P::IDC_STATIC_THRESHOLD,
        P::IDC_STATIC_MIN,
        P::IDC_MIN,
        P::IDC_SCROLLMIN,
        P::IDC_ENABLE_MAX,
        P::IDC_STATIC_EXTENT,
        P::IDC_STATIC_FIRSTSLICE,
        P::IDC_FIRSTSLICE,
        P::IDC_SPIN_FIRSTSLICE,
        P::IDC_STATIC_LASTSLICE,
        P::IDC_LASTSLICE,
        P::IDC_SPIN_LASTSLICE,
        P::IDC_STARTPOS_LBL,
        P::IDC_STARTPOS_EDT,
        P::IDC_STARTUNIT_LBL,
        P::IDC_STARTPOS_SLIDER,
        P::IDC_ENDPOS_LBL,
        P::IDC_ENDPOS_EDT,
        P::IDC_ENDUNIT_LBL,
        P::IDC_ENDPOS_SLIDER,
        P::IDC_INTERVAL_LBL,
        P::IDC_INTERVAL_EDT,
        P::IDC_INTERVAL_SPIN,
        P::IDC_INTERVALUNIT_LBL,
        P::IDC_STATIC_OPTIONS,
        P::IDC_HOLES,
        P::IDC_SINGLE_POLYGON,
        P::IDC_BTN_START,
    };
    // These need the upper threshold in use as well. Its check box is in the list above instead,
    // since otherwise it could not be switched on again.
    static constexpr int kFollowUpper[] = {P::IDC_SCROLLMAX, P::IDC_STATIC_MAX, P::IDC_MAX};
    for (const int id : kFollowActive) {
        if (CWnd* control = GetDlgItem(id))
            toolspanel::SetEnabledWhenDifferent(*control, active);
    }
    for (const int id : kFollowUpper) {
        if (CWnd* control = GetDlgItem(id))
            toolspanel::SetEnabledWhenDifferent(*control, upperActive);
    }
}
