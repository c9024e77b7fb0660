// The texts of the list's cells, given when the list asks for them.
#include "measurements/manager/CMeasurementsListDlg.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/manager/MeasurementContainer.h"
#include "measurements/objects/CMeasurement.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/base/Utf8.h"
#include "platform/controls/ListViewMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/Study_C.h"
#include "views/drawers/ResourceText.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <mutex>

namespace {

namespace resourcetext = views::resourcetext;

// "???" with the text in parentheses: where the program cannot say what the measurement lies on.
std::wstring Unplaced(const std::wstring& text)
{
    return resourcetext::FormatText(L"??? (%s)", {text});
}

// The number the list names the image by: its instance number, else its in-stack position
// number, else "#" and its place in the series counted from 1.
std::wstring ImageNumberText(const odm::Image& image, odm::SeriesBase_C& series)
{
    if (const std::int32_t instance = image.GetInstanceNumber(); instance != -1)
        return resourcetext::FormatText(L"%d", {instance});
    if (const std::int32_t inStack = image.GetInStackPositionNumber(); inStack != -1)
        return resourcetext::FormatText(L"%d", {inStack});
    std::int64_t index = -1;
    {
        const std::lock_guard guard(series.GetLock());
        if (const utility::intrusive_ptr<odm::ImageList_C> images = series.GetImageList())
            index = images->IndexOf(&image);
    }
    return resourcetext::FormatText(L"#%d", {static_cast<int>(index + 1)});
}

}

std::wstring CMeasurementsListDlg::FormatLocation(CMeasurement& measurement)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = measurement.GetGroupSeries(0);
    if (!series) {
        const utility::intrusive_ptr<Study_C>& owner = measurement.GetOwner();
        return Unplaced(owner ? owner->GetTitleText() : std::wstring());
    }
    std::wstring modality = platform::Utf8ToWide(series->GetModality());
    if (modality.empty())
        modality = L"???";
    const std::wstring label = odm::SeriesBase_C::FormatLabel(series.get(), 2 | 4 | 8, L" ");
    const std::wstring patient = series->GetPatientName();

    std::wstring text;
    if (measurement.GetStorageMode() == kStoredOnPlanes) {
        text = resourcetext::Format(IDS_MEASLIST_MPR_ON_X_X__X_, {modality, label, patient});
    } else {
        for (std::int32_t group = 0; group < measurement.GetGroupCount(); ++group) {
            const utility::intrusive_ptr<odm::Image> image = measurement.GetGroupImage(group);
            if (!image)
                continue;
            text = resourcetext::Format(IDS_MEASLIST_X_X_X__X_,
                                        {modality, label, ImageNumberText(*image, *series), patient});
            break;
        }
    }
    return measurement.GetType() == frames::UNKNOWN ? Unplaced(text) : text;
}

std::wstring CMeasurementsListDlg::CellText(CMeasurement& measurement, int column)
{
    return Measurement::WithMeasurementLocked(measurement, [column](CMeasurement& item) -> std::wstring {
        // An unknown kind or a measurement that did not find all its images has nothing to show
        // beyond where it was made.
        const bool complete = item.GetType() != frames::UNKNOWN && item.GetLinkState() == kMeasurementLinked;
        switch (column) {
        case 0:
            return CMeasurement::GetTypeDisplayName(item.GetType());
        case 1:
            return FormatLocation(item);
        case 2:
            return complete ? item.GetLabelText() : std::wstring();
        case 3: {
            std::wstring value;
            if (!complete || !item.GetValueText(value, 0, kListedValueOption))
                return {};
            return value;
        }
        default:
            return {};
        }
    });
}

void CMeasurementsListDlg::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    if (item.iItem < 0 || item.iItem >= static_cast<int>(m_rows.size()))
        return;
    // Labels and values come from stored items: copied as they are, cut to the list's buffer.
    const std::wstring text = CellText(*m_rows[static_cast<std::size_t>(item.iItem)], item.iSubItem);
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
    std::wmemcpy(item.pszText, text.data(), length);
    item.pszText[length] = L'\0';
}
