#pragma once
// The scene of the cut-line tests: the cross-reference scene's series A (axial) and B (sagittal)
// in their views, corner texts off, the four line kinds in colours of their own and solid, and a
// cut-lines drawer that records what it paints while it paints it. Where the lines must lie is
// worked out from the written files as DCMTK reads them.
#include "frames/neighbours/WorkingAreas.h"
#include "settings/GeneralColourSettings.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/frames/fakes/FakeWorkingArea.h"
#include "tests/views/CornerTextsHidden.h"
#include "tests/views/drawers/CrossReferenceScene.h"
#include "tests/views/drawers/DrawerTestSupport.h"
#include "views/drawers/CCutLinesDrawer.h"
#include "views/image/CImageView.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>
#include <eigen3/Eigen/Dense>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cutlinestest {

constexpr COLORREF kOrdinary = RGB(255, 0, 0);
constexpr COLORREF kFirst = RGB(0, 255, 0);
constexpr COLORREF kLast = RGB(0, 0, 255);
constexpr COLORREF kSelected = RGB(255, 255, 0);

// An integer of "Settings" written for one test (or one case), and afterwards the value before
// it again, or none when there was none.
class IntSettingScope {
public:
    IntSettingScope(const wchar_t* name, int value) : m_name(name)
    {
        // Two different fallbacks both answered only when nothing is stored.
        const UINT low = Profile::ReadInt(L"Settings", m_name, 0);
        const UINT high = Profile::ReadInt(L"Settings", m_name, 1);
        if (low == high)
            m_previous = static_cast<int>(low);
        Profile::WriteInt(L"Settings", m_name, value);
        Settings::ResetCache();
    }
    ~IntSettingScope()
    {
        if (m_previous)
            Profile::WriteInt(L"Settings", m_name, *m_previous);
        else
            Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    IntSettingScope(const IntSettingScope&) = delete;
    IntSettingScope& operator=(const IntSettingScope&) = delete;

private:
    const wchar_t* m_name;
    std::optional<int> m_previous;
};

// A drawer that keeps every line and label it paints, in painting order.
class RecordingDrawer : public views::CCutLinesDrawer {
public:
    struct Line {
        POINT a;
        POINT b;
        COLORREF colour;
    };
    struct Label {
        RECT box;
        std::wstring text;
        COLORREF colour;
    };

    void Paint(CDC& dc)
    {
        lines.clear();
        labels.clear();
        Draw(&dc);
    }
    int LabelFontHeight() const
    {
        LOGFONTW font{};
        m_labelFont.GetLogFont(&font);
        return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    }

    // The size of the text in the label font, as the drawer measures its labels.
    SIZE MeasureLabel(CDC& dc, const std::wstring& text)
    {
        const HFONT previous = dc.SelectObject(&m_labelFont);
        RECT box{0, 0, 0, 0};
        dc.DrawText(text, &box, DT_CALCRECT | DT_NOPREFIX);
        dc.SelectObject(static_cast<HGDIOBJ>(previous));
        return SIZE{box.right - box.left, box.bottom - box.top};
    }

    std::vector<Line> lines;
    std::vector<Label> labels;

protected:
    void PaintLine(CDC& dc, POINT a, POINT b, const LineStyle& style) override
    {
        lines.push_back({a, b, style.colour});
        CCutLinesDrawer::PaintLine(dc, a, b, style);
    }
    void PaintLabel(CDC& dc, const RECT& box, const std::wstring& text, COLORREF colour) override
    {
        labels.push_back({box, text, colour});
        CCutLinesDrawer::PaintLabel(dc, box, text, colour);
    }
};

// Where a written slice lies, as DCMTK reads its file.
struct SliceGeometry {
    Eigen::Vector3d position;
    Eigen::Vector3d row;
    Eigen::Vector3d column;
    double rowSpacing = 0;
    double columnSpacing = 0;
    int rows = 0;
    int columns = 0;
};

inline std::optional<SliceGeometry> ReadSliceGeometry(const std::string& path)
{
    DcmFileFormat file;
    if (file.loadFile(path.c_str()).bad())
        return std::nullopt;
    DcmDataset& data = *file.getDataset();
    SliceGeometry slice;
    Float64 values[6]{};
    for (unsigned long i = 0; i < 3; ++i)
        if (data.findAndGetFloat64(DCM_ImagePositionPatient, values[i], i).bad())
            return std::nullopt;
    slice.position = {values[0], values[1], values[2]};
    for (unsigned long i = 0; i < 6; ++i)
        if (data.findAndGetFloat64(DCM_ImageOrientationPatient, values[i], i).bad())
            return std::nullopt;
    slice.row = {values[0], values[1], values[2]};
    slice.column = {values[3], values[4], values[5]};
    if (data.findAndGetFloat64(DCM_PixelSpacing, slice.rowSpacing, 0).bad() ||
        data.findAndGetFloat64(DCM_PixelSpacing, slice.columnSpacing, 1).bad())
        return std::nullopt;
    Uint16 rows = 0, columns = 0;
    if (data.findAndGetUint16(DCM_Rows, rows).bad() || data.findAndGetUint16(DCM_Columns, columns).bad())
        return std::nullopt;
    slice.rows = rows;
    slice.columns = columns;
    return slice;
}

// A colour of "Settings" set for one test through its setter, and afterwards the stored value
// before it again, or none when there was none.
class ColourSettingScope {
public:
    ColourSettingScope(const wchar_t* name, void (*set)(Settings::Colour), COLORREF colour) : m_name(name)
    {
        m_hadPrevious = Profile::ReadBinary(L"Settings", m_name, m_previous);
        set(colour);
    }
    ~ColourSettingScope()
    {
        if (m_hadPrevious)
            Profile::WriteBinary(L"Settings", m_name, m_previous.data(), static_cast<UINT>(m_previous.size()));
        else
            Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    ColourSettingScope(const ColourSettingScope&) = delete;
    ColourSettingScope& operator=(const ColourSettingScope&) = delete;

private:
    const wchar_t* m_name;
    bool m_hadPrevious = false;
    std::vector<BYTE> m_previous;
};

// The frame's working area as the frames find their active pane through it: the first of its
// panes with a selected cell. Listed as a base before the scene, it is in place when the scene
// makes its frame, and outlives the frame.
class FrameWorkingArea {
public:
    FrameWorkingArea(const FrameWorkingArea&) = delete;
    FrameWorkingArea& operator=(const FrameWorkingArea&) = delete;

protected:
    FrameWorkingArea() { SetWorkingAreaServices(std::make_unique<framestest::OneWorkingAreaServices>(area)); }
    ~FrameWorkingArea() { SetWorkingAreaServices(nullptr); }

    framestest::FakeWorkingArea area;
};

class CutLinesScene : public crossreferencetest::CrossReferenceScene {
protected:
    CutLinesScene()
        : m_ordinary(L"CutlinesStyle", 0),
          m_first(L"FirstCutlinesStyle", 0),
          m_last(L"LastCutlinesStyle", 0),
          m_selected(L"SelectedCutlineStyle", 0),
          m_ordinaryColour(L"CutlinesColor", &Settings::SetCutlinesColor, kOrdinary),
          m_firstColour(L"FirstCutlinesColor", &Settings::SetFirstCutlinesColor, kFirst),
          m_lastColour(L"LastCutlinesColor", &Settings::SetLastCutlinesColor, kLast),
          m_selectedColour(L"SelectedCutlineColor", &Settings::SetSelectedCutlineColor, kSelected)
    {
    }
    ~CutLinesScene() override
    {
        if (drawer.GetView() != nullptr)
            drawer.Detach();
    }

    // The drawer on A's view with `sources` as its sources; false when a step failed.
    [[nodiscard]] bool AttachToA(const std::vector<crossreferencetest::SeriesPtr>& sources)
    {
        for (const auto& source : sources) {
            RegisterIdentity(source, a.series);
            a.view->AddCutLineSource(source);
        }
        return drawer.Attach(a.view);
    }

    // The normalised x of A's shown image (its first) at which the plane of slice `k` of the
    // series `seriesNumber` cuts it, from both files' geometry.
    std::optional<double> CutAcrossA(int seriesNumber, int k)
    {
        const auto shown = ReadSliceGeometry(raw.File("series-101-0.dcm"));
        const auto cutting =
            ReadSliceGeometry(raw.File("series-" + std::to_string(seriesNumber) + "-" + std::to_string(k) + ".dcm"));
        if (!shown || !cutting)
            return std::nullopt;
        const Eigen::Vector3d normal = cutting->row.cross(cutting->column).normalized();
        // Image x from 0 at the outer edge of the first column to 1 at that of the last.
        const Eigen::Vector3d origin =
            shown->position - 0.5 * shown->columnSpacing * shown->row - 0.5 * shown->rowSpacing * shown->column;
        const Eigen::Vector3d across = shown->columns * shown->columnSpacing * shown->row;
        const double along = normal.dot(across);
        if (std::fabs(along) < 1e-9)
            return std::nullopt;
        return normal.dot(cutting->position - origin) / along;
    }

    // A's view's client x of that cut, through the view's own zoom and pan.
    std::optional<double> CutXInA(int seriesNumber, int k)
    {
        const auto x = CutAcrossA(seriesNumber, k);
        if (!x)
            return std::nullopt;
        return a.view->NormalizedToView(zolib::Point2{*x, 0.5}, 0).x;
    }

    // Whether a pixel of the colour lies on row y within one pixel of x.
    static bool ColourNear(const drawertest::PixelTarget& target, double x, int y, COLORREF colour)
    {
        for (int dx = -1; dx <= 1; ++dx)
            if (target.At(static_cast<int>(x) + dx, y) == drawertest::PixelOf(colour))
                return true;
        return false;
    }

    const viewstest::CornerTextsHidden cornerTexts;
    RecordingDrawer drawer;

private:
    IntSettingScope m_ordinary, m_first, m_last, m_selected;
    ColourSettingScope m_ordinaryColour, m_firstColour, m_lastColour, m_selectedColour;
};

}
