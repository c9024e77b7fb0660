// The probe's readings: the stored sample under its point turned into the value the view shows,
// where the reading goes (the probe's own value on its home view, the view's record elsewhere),
// the texts of a reading and the slab it was read on.
#include "measurements/objects/CMeasurementProbe.h"

#include "app/core/LanguagePacks.h"
#include "app/state/Global_C.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/CellValueRecords.h"
#include "measurements/objects/MeasurementCellValues.h"
#include "measurements/objects/MeasurementOwnerImage.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/PointSample.h"
#include "measurements/objects/ShownValueConverter.h"
#include "measurements/objects/ValueFrameSource.h"
#include "objectmodel/Image.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// What the converter shows of a reading: its text when it shows SUV, and its unit. The views hand
// their converter out read-only, but it chooses its unit and computes its factor on first use,
// state of the image it belongs to; it is asked under that image's lock, as paints of several
// views read one image at once.
struct ShownReading {
    std::optional<std::wstring> suv;
    std::wstring unit;
};

ShownReading ReadShown(odm::SuvConverter& converter, double value)
{
    ShownReading shown;
    std::wstring text;
    if (converter.FormatValue(converter.ToSuv(value), text))
        shown.suv = std::move(text);
    converter.Evaluate();
    shown.unit = converter.GetChosenUnit().text;
    return shown;
}

std::string UnitCodeOf(const odm::SuvConverter* converter)
{
    return converter != nullptr ? converter->GetUnitCode() : std::string();
}

// The name of a slab's projection; 0 for a mode that names none.
UINT ProjectionName(std::int32_t mode)
{
    switch (mode) {
    case 1:
        return IDS_MIP;
    case 2:
        return IDS_MINIP;
    case 3:
        return IDS_AVGIP;
    default:
        return 0;
    }
}

}

bool CMeasurementProbe::UpdateValues(CBaseView* view, bool force, std::int32_t flags)
{
    // Not the point base's: a probe reads the pixel the view shows, the slab's on a thick slab,
    // never the slice it was placed on.
    CMeasurement::UpdateValues(view, force, flags); // NOLINT(bugprone-parent-virtual-call)
    measurements::LentFrame lent;
    const measurements::ValueFrameChoice choice = measurements::ChooseValueFrame(*this, view, false, lent);
    if (choice == measurements::ValueFrameChoice::None)
        return false;
    if (choice == measurements::ValueFrameChoice::Loading)
        ClearNoPixelSource();
    const measurements::PixelStatisticsFrame& frame = lent.GetStatisticsFrame();
    MeasurementCellState* record = nullptr;
    if (!StoreReading(frame, view, force, flags, record))
        return false;
    if (frame.pixels == nullptr) {
        ShowReading(view, record, flags);
        return false;
    }
    // The value label update shows the reading in every box but the point box of a home reading
    // off the probe's plane.
    UpdateValueLabel(view, flags);
    if (record == nullptr && !IsOnViewPlane(view))
        UpdateLabel(view, GetValueText(view, GetGroup(0)->GetValues(), flags));
    return true;
}

bool CMeasurementProbe::ComputeFromPixels(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                                          std::int32_t flags)
{
    MeasurementCellState* record = nullptr;
    if (!StoreReading(frame, view, force, flags, record))
        return false;
    ShowReading(view, record, flags);
    return frame.pixels != nullptr;
}

bool CMeasurementProbe::StoreReading(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                                     std::int32_t flags, MeasurementCellState*& record)
{
    zolib::Point3 point;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double spacingX = 0;
    double spacingY = 0;
    if (view == nullptr || !GetPointByIndex(0, view, point, flags) ||
        !GetImageSize(view, 0, width, height, spacingX, spacingY))
        return false;

    MeasurementValueMap* target = nullptr;
    record = nullptr;
    if ((force && TakeHomeView(view)) || view->IsCprView()) {
        CMeasurementPointGroup* group = GetGroup(0);
        if (group == nullptr)
            return false;
        AdvanceReading();
        target = &group->GetValues();
    } else {
        record = GetStatisticsRecord(view, true);
        if (record == nullptr || record->values == nullptr)
            return false;
        if (force)
            record->index = IndexBehind();
        target = &record->values->values;
    }

    // The size is the one the probe keeps for its image; the frame's own bounds every read.
    const double x = width * point.x;
    const double y = height * point.y;
    double value = kMissingMeasurementValue;
    if (x >= 0 && x < width && y >= 0 && y < height) {
        if (const std::optional<std::int64_t> sample = measurements::ReadPointSample(
                frame, static_cast<std::int32_t>(std::trunc(x)), static_cast<std::int32_t>(std::trunc(y))))
            value = view->RescaleValue(static_cast<double>(*sample));
    }
    // A conversion that gives no number is no value either.
    if (!std::isfinite(value))
        value = kMissingMeasurementValue;
    const std::wstring text =
        value != kMissingMeasurementValue ? view->FormatPixelValue(value, false, 2, false, false) : std::wstring();
    const std::string unit = UnitCodeOf(GetValueConverter(view));
    SetMeasurementValue(*target, kValueKey, value, text.c_str(), unit.empty() ? nullptr : unit.c_str());
    // The view's record takes the home reading as well: the box update that follows hands the
    // record's reading to the probe's own value, which an older reading there would undo.
    if (record == nullptr) {
        if (MeasurementCellState* own = GetStatisticsRecord(view, false); own != nullptr && own->values != nullptr)
            SetMeasurementValue(own->values->values, kValueKey, value, text.c_str(),
                                unit.empty() ? nullptr : unit.c_str());
    }
    return true;
}

void CMeasurementProbe::ShowReading(CBaseView* view, MeasurementCellState* record, std::int32_t flags)
{
    if (record != nullptr) {
        if (record->label != nullptr)
            record->label->SetText(GetValueText(view, record->values->values, flags));
        return;
    }
    std::wstring label = GetValueText(view, GetGroup(0)->GetValues(), flags);
    if (MeasurementCellState* own = GetStatisticsRecord(view, false);
        own != nullptr && own->values != nullptr && own->label != nullptr)
        own->label->SetText(label);
    UpdateLabel(view, std::move(label));
}

bool CMeasurementProbe::UpdateValueLabel(CBaseView* view, std::int32_t flags)
{
    std::int32_t point = 0;
    std::int32_t groupIndex = 0;
    GetLabelPoint(point, groupIndex);
    CMeasurementPointGroup* group = GetGroup(groupIndex);
    MeasurementCellState* record = GetStatisticsRecord(view, false);
    if (group == nullptr && (record == nullptr || record->values == nullptr))
        return false;
    const MeasurementValueMap& values =
        record != nullptr && record->values != nullptr ? record->values->values : group->GetValues();
    std::wstring text = GetValueText(view, values, flags);
    if (record != nullptr && record->label != nullptr)
        record->label->SetText(text);
    const bool home = TakeHomeView(view);
    if (group != nullptr && ((home && record != nullptr) || IsOnViewPlane(view))) {
        const double value = GetMeasurementValue(values, kValueKey);
        const std::wstring shown = value != kMissingMeasurementValue && view != nullptr
                                       ? view->FormatPixelValue(value, false, 2, false, false)
                                       : std::wstring();
        const std::string unit = UnitCodeOf(GetValueConverter(view));
        SetMeasurementValue(group->GetValues(), kValueKey, value, shown.c_str(), unit.empty() ? nullptr : unit.c_str());
        UpdateLabel(view, std::move(text));
    }
    Global_C::Instance().measurementValueCounter.fetch_add(1);
    return true;
}

std::wstring CMeasurementProbe::GetValueText(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags)
{
    if (GetVisiblePoints(view, flags) < 1)
        return {};
    const double value = GetMeasurementValue(values, kValueKey);
    if (value == kMissingMeasurementValue)
        return L"???";
    ShownReading shown;
    if (view != nullptr)
        measurements::AskShownConverter(*view,
                                        [&](odm::SuvConverter& converter) { shown = ReadShown(converter, value); });
    std::wstring text =
        shown.suv.value_or(view != nullptr ? view->FormatPixelValue(value, false, 2, false, false) : std::wstring());
    return text + L" " + shown.unit;
}

bool CMeasurementProbe::GetValueText(std::wstring& text, std::int32_t, std::int32_t flags)
{
    std::int32_t point = 0;
    std::int32_t groupIndex = 0;
    const CMeasurementPointGroup* group = GetLabelPoint(point, groupIndex) ? GetGroup(groupIndex) : nullptr;
    if (group == nullptr)
        return false;
    const MeasurementValueMap& values = group->GetValues();
    const double value = GetMeasurementValue(values, kValueKey);
    if (value == kMissingMeasurementValue) {
        const CMeasurementText* box = group->FindExtraLabel(point);
        text = box != nullptr ? box->GetText() : std::wstring();
        return true;
    }
    const utility::intrusive_ptr<odm::Image> owner = GetFirstGroupImage(*this);
    if (!owner)
        return false;
    ShownReading shown;
    {
        std::lock_guard guard(owner->GetLock());
        shown = ReadShown(owner->GetSuvConverter(), value);
    }
    text = shown.suv.value_or(GetMeasurementValueText(values, kValueKey).value_or(std::wstring()));
    text += L" " + shown.unit;
    if (const std::wstring slab = group->GetSlabText(); flags != 0 && !slab.empty())
        text += L" (" + slab + L")";
    return true;
}

void CMeasurementProbe::UpdateLabel(CBaseView* view, std::wstring text)
{
    if (view == nullptr)
        return;
    const CSegment* segment = view->GetSegment();
    const std::int32_t mode = segment != nullptr ? segment->GetSlabMode() : 0;
    const double thickness = segment != nullptr ? segment->GetSlabThickness() : -1.0;
    const UINT name = ProjectionName(mode);
    const bool slab = measurements::IsThickSlabShown(view) && name != 0;
    if (slab) {
        wchar_t shown[64] = {};
        std::swprintf(shown, std::size(shown), L" (%.1lf mm ", thickness);
        text += shown + LoadResourceStringPart(name, -1) + L")";
    }
    std::int32_t point = 0;
    std::int32_t groupIndex = 0;
    GetLabelPoint(point, groupIndex);
    CMeasurementPointGroup* group = GetGroup(groupIndex);
    if (group == nullptr)
        return;
    group->SetExtraLabelText(text, point);
    // The stored probe remembers the slab it was read on.
    group->SetSlab(slab ? mode : 0, slab ? thickness : 0.0);
}
