#include "views/services/ViewsRegistration.h"

#include "app/core/CViewContext.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "ui/neighbours/Views.h"
#include "views/base/CBaseView.h"
#include "views/cine/CineThreadMakers.h"
#include "views/drawers/CTextDrawer.h"
#include "views/drawers/DynamicTextFormatters.h"
#include "views/services/FrameViewServices.h"
#include "views/services/ViewWorkspaceServices.h"

#include <mutex>

namespace views {

namespace {

// The object model keeps the C library's broken-down record (months from 0, years from 1900);
// the interface's record counts both from their usual origins.
DateTimeRecord ToInterfaceRecord(const odm::DateTimeRecord& record)
{
    DateTimeRecord converted;
    converted.second = record.second;
    converted.minute = record.minute;
    converted.hour = record.hour;
    converted.day = record.dayOfMonth;
    converted.month = record.month >= 0 ? record.month + 1 : -1;
    converted.year = record.year >= 0 ? record.year + 1900 : -1;
    converted.weekday = record.weekday;
    converted.yearDay = record.dayOfYear;
    converted.daylight = record.daylightSaving;
    return converted;
}

}

bool ViewWindowQueries::IsBaseView(CWnd& window)
{
    return dynamic_cast<CBaseView*>(&window) != nullptr;
}

int ViewWindowQueries::GetViewTextFontHeight(CWnd& window)
{
    // The height the view's text drawer writes in; 0 (no limit) without one.
    auto* view = dynamic_cast<CBaseView*>(&window);
    return view != nullptr ? view->GetTextFontHeight() : 0;
}

std::optional<ViewObjectAttributes> ViewWindowQueries::GetViewContextAttributes(CWnd& window)
{
    auto* context = dynamic_cast<CViewContext*>(&window);
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    const utility::intrusive_ptr<odm::Series> series = image ? image->GetSeries() : nullptr;
    if (!series)
        return std::nullopt;
    const std::lock_guard lock(series->GetLock());
    ViewObjectAttributes attributes;
    attributes.patientName = series->GetPatientName();
    attributes.patientId = series->GetPatientID();
    attributes.patientSex = series->GetPatientSex();
    attributes.patientAge = series->GetPatientAge();
    attributes.studyId = series->GetStudyID();
    attributes.studyDescription = series->GetStudyDescription();
    attributes.accessionNumber = series->GetAccessionNumber();
    attributes.institutionName = series->GetInstitutionName();
    attributes.seriesDescription = series->GetSeriesDescription();
    attributes.seriesNumber = series->GetSeriesNumber();
    attributes.birthDate = ToInterfaceRecord(series->GetPatientBirthDate());
    attributes.studyDate = ToInterfaceRecord(series->GetStudyDate());
    attributes.studyTime = ToInterfaceRecord(series->GetStudyTime());
    return attributes;
}

void RegisterViews()
{
    // Which windows are views, their text height and the attributes of what a view of series
    // objects (an image view) shows.
    ui::SetViewServices(std::make_unique<ViewWindowQueries>());
    // What the frames ask of their views.
    RegisterFrameViewServices();
    // The cells' views and the segments' side of every view.
    RegisterViewWorkspaceServices();
    // The corner texts' placeholders, made now on the starting thread rather than by the first
    // view that paints.
    GetDynamicTextFormatters();
    // --- The cine threads
    // The application makes them when cine first plays.
    RegisterCineThreadMakersOfViews();
    // --- The text drawers
    // The starting thread's default font cache, deleted with the thread's storage.
    GetThreadFontCache();
}

}
