#include "app/tools/ExternalToolMacros.h"

#include "app/core/CViewContext.h"
#include "app/core/OpenStudies.h"
#include "app/tools/CExternalTool.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/base/Utf8.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <filesystem>

namespace {

// The stored object of the view's current image when it may be handed to another program:
// it exists and is not encrypted with a key of its own.
utility::intrusive_ptr<LocalStudies::IDicomObject> PlainCurrentObject(CViewContext* view)
{
    if (view == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::Image> image = view->GetCurrentImage();
    if (!image)
        return nullptr;
    utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
    if (!object || object->HasEncryptionKey())
        return nullptr;
    return object;
}

bool HasPlainCurrentObject(CViewContext* view, const CExternalTool&)
{
    return PlainCurrentObject(view) != nullptr;
}

// The file of the current image's stored object, which reads its record when the path is not
// known yet; empty when there is none.
std::filesystem::path CurrentObjectFile(CViewContext* view)
{
    std::filesystem::path path;
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = PlainCurrentObject(view);
    if (!object || !object->GetFilePath(path))
        return {};
    return path;
}

std::wstring PathText(const std::filesystem::path& path)
{
    return platform::Utf8ToWide(path.generic_string());
}

utility::intrusive_ptr<odm::Series> CurrentSeries(CViewContext* view)
{
    return view != nullptr ? view->GetCurrentSeries() : nullptr;
}

bool HasCurrentSeries(CViewContext* view, const CExternalTool&)
{
    return CurrentSeries(view) != nullptr;
}

bool HasOpenStudies(CViewContext*, const CExternalTool&)
{
    IOpenStudies* openStudies = GetOpenStudies();
    return openStudies != nullptr && openStudies->HasOpenStudies();
}

// The first open study, for the identifiers of a view without a current series.
utility::intrusive_ptr<Study_C> FirstOpenStudy()
{
    IOpenStudies* openStudies = GetOpenStudies();
    StudiesContainer_C* container = openStudies != nullptr ? openStudies->GetStudiesContainer() : nullptr;
    if (container == nullptr)
        return nullptr;
    const StudiesContainer_C::SnapshotPtr studies = container->GetStudies();
    if (!studies || studies->empty())
        return nullptr;
    return *studies->begin();
}

// An identifier of the current series, else of the first open study, else empty. Both read
// their fields under their own locks.
template <typename FromSeries, typename FromStudy>
void StudyIdentifier(std::wstring& value, CViewContext* view, FromSeries fromSeries, FromStudy fromStudy)
{
    if (const utility::intrusive_ptr<odm::Series> series = CurrentSeries(view))
        value = fromSeries(*series);
    else if (const utility::intrusive_ptr<Study_C> study = FirstOpenStudy())
        value = fromStudy(*study);
    else
        value.clear();
}

ExternalToolMacroTable MakeMacros()
{
    ExternalToolMacroTable macros;
    macros[L"user"].value = [](std::wstring& value, CViewContext*, CExternalTool& tool) {
        value = tool.EnsureCredentials() ? tool.GetLogin() : std::wstring();
    };
    macros[L"pwd"].value = [](std::wstring& value, CViewContext*, CExternalTool& tool) {
        value = tool.EnsureCredentials() ? tool.GetPassword() : std::wstring();
    };
    macros[L"dcmdir"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                             const std::filesystem::path file = CurrentObjectFile(view);
                             value = file.empty() ? std::wstring() : PathText(file.parent_path());
                         },
                         HasPlainCurrentObject};
    macros[L"dcmpath"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) { value = PathText(CurrentObjectFile(view)); },
                          HasPlainCurrentObject};
    macros[L"dcmname"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                              value = PathText(CurrentObjectFile(view).filename());
                          },
                          HasPlainCurrentObject};
    macros[L"anum"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                           StudyIdentifier(
                               value, view, [](const odm::Series& series) { return series.GetAccessionNumber(); },
                               [](const Study_C& study) { return study.GetAccessionNumber(); });
                       },
                       HasOpenStudies};
    macros[L"patID"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                            StudyIdentifier(
                                value, view, [](const odm::Series& series) { return series.GetPatientID(); },
                                [](const Study_C& study) { return study.GetPatientID(); });
                        },
                        HasOpenStudies};
    macros[L"studyUID"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                               StudyIdentifier(
                                   value, view, [](const odm::Series& series) { return platform::Utf8ToWide(series.GetStudyInstanceUID()); },
                                   [](const Study_C& study) { return platform::Utf8ToWide(study.GetStudyInstanceUID()); });
                           },
                           HasOpenStudies};
    macros[L"seriesUID"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                                const utility::intrusive_ptr<odm::Series> series = CurrentSeries(view);
                                value = series ? platform::Utf8ToWide(series->GetSeriesUID()) : std::wstring();
                            },
                            HasCurrentSeries};
    macros[L"snum"] = {[](std::wstring& value, CViewContext* view, CExternalTool&) {
                           const utility::intrusive_ptr<odm::Series> series = CurrentSeries(view);
                           value = series ? std::to_wstring(series->GetSeriesNumber()) : std::wstring();
                       },
                       HasCurrentSeries};
    return macros;
}

}

const ExternalToolMacroTable& GetExternalToolMacros()
{
    static const ExternalToolMacroTable macros = MakeMacros();
    return macros;
}
