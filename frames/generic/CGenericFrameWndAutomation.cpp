#include "frames/generic/CGenericFrameWnd.h"

#include "app/automation/InvokeJSONDispatcher.h"
#include "app/core/ProgramMessageLoop.h"
#include "app/state/Global_C.h"
#include "app/tables/ResourceSymbols.h"
#include "core/dicomtext/DicomDateTime.h"
#include "core/geometry/Plane.h"
#include "dicom/MappedUIDKey_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/generic/DrawContextSwitch.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/base/Utf8.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandLoad.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using SeriesPtr = CGenericFrameWnd::SeriesPtr;

// Requests come from outside the process: every member is tested for its type before it is read,
// since the JSON accessors throw for the wrong one.
bool IsStringMember(const Json::Value& args, const char* name)
{
    return args.isObject() && args.isMember(name) && args[name].isString();
}

bool IsNumericMember(const Json::Value& args, const char* name)
{
    return args.isObject() && args.isMember(name) && (args[name].isIntegral() || args[name].isDouble());
}

bool IsTrueMember(const Json::Value& args, const char* name)
{
    if (!args.isObject() || !args.isMember(name))
        return false;
    const Json::Value& value = args[name];
    if (value.isBool())
        return value.asBool();
    if (value.isIntegral() || value.isDouble())
        return value.asDouble() != 0.0;
    return false;
}

// The integer of a numeric member, 0 otherwise; a number that does not fit `T` also counts as 0,
// as a cut value would name another frame.
template <typename T>
T IntegerMember(const Json::Value& args, const char* name)
{
    if (!IsNumericMember(args, name))
        return 0;
    const Json::Value& value = args[name];
    if (value.isInt64()) {
        const std::int64_t number = value.asInt64();
        return std::in_range<T>(number) ? static_cast<T>(number) : 0;
    }
    if (value.isUInt64()) {
        const std::uint64_t number = value.asUInt64();
        return std::in_range<T>(number) ? static_cast<T>(number) : 0;
    }
    // A real number keeps its integer part; both bounds are exact in a double for 32-bit types.
    const double number = std::trunc(value.asDouble());
    if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<T>::min()) ||
        number > static_cast<double>(std::numeric_limits<T>::max()))
        return 0;
    return static_cast<T>(number);
}

void ReplyStatus(Json::Value& result, const char* status)
{
    result["status"] = status;
}

// A day number as eight digits; empty for an unset date.
std::string DayText(const odm::DateTimeRecord& date)
{
    const std::int32_t day = odm::DayFromDateRecord(date);
    if (day < 0)
        return {};
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    DicomDateTime::JulianToDate(day, year, month, dayOfMonth);
    // Room for three numbers of any size, so that no date is ever cut short.
    std::array<char, 72> text{};
    std::snprintf(text.data(), text.size(), "%04ld%02ld%02ld", static_cast<long>(year), static_cast<long>(month),
                  static_cast<long>(dayOfMonth));
    return text.data();
}

std::string TimeText(const odm::DateTimeRecord& time)
{
    const std::int32_t ticks = odm::TimeFromTimeRecord(time);
    if (ticks < 0)
        return {};
    std::array<char, 32> text{};
    DicomDateTime::FormatTime(ticks, "%H:%M:%S", text.size(), text.data());
    return text.data();
}

Json::Value StudyObject(const Study_C& study)
{
    Json::Value object(Json::objectValue);
    object["studyDescription"] = platform::WideToUtf8(study.GetStudyDescription());
    object["studyInstanceUID"] = study.GetStudyInstanceUID();
    object["studyDate"] = DayText(study.GetStudyDate());
    object["studyTime"] = TimeText(study.GetStudyTime());
    object["patientName"] = platform::WideToUtf8(study.GetPatientName());
    object["patientID"] = platform::WideToUtf8(study.GetPatientID());
    object["birthDate"] = DayText(study.GetBirthDate());
    return object;
}

// The first series of the open studies that `matches`; null when none does.
template <typename Matches>
SeriesPtr FindOpenSeries(const Matches& matches)
{
    for (const SeriesPtr& series : Global_C::Instance().GetOpenStudies().GetAllSeries(false)) {
        if (series && matches(*series))
            return series;
    }
    return nullptr;
}

// The series with this instance UID, compared by the process-wide UID numbers.
SeriesPtr FindOpenSeriesByUid(const std::string& uid)
{
    const odm::MappedUIDKey_C wanted(uid);
    return FindOpenSeries([&wanted](odm::SeriesBase_C& series) { return series.GetUIDKey() == wanted; });
}

// The same search by the UID text, as the plane command asks for it.
SeriesPtr FindOpenSeriesByUidText(const std::string& uid)
{
    return FindOpenSeries([&uid](odm::SeriesBase_C& series) { return series.GetSeriesUID() == uid; });
}

// The plane normal "a,b,c" and the position of a plane command. A plane whose normal has no
// length, or any part that is not a finite number before or after normalising, has no place to
// show, so it is refused like a malformed one.
std::optional<zolib::Plane> ParsePlane(const std::string& normalText, const std::string& positionText)
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    if (std::sscanf(normalText.c_str(), "%lf,%lf,%lf", &a, &b, &c) != 3)
        return std::nullopt;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return std::nullopt;
    const double length = std::sqrt(a * a + b * b + c * c);
    if (!std::isfinite(length) || length == 0.0)
        return std::nullopt;
    const char* begin = positionText.c_str();
    char* end = nullptr;
    const double position = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(position))
        return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0')
        return std::nullopt;
    // A far position over a short normal still overflows once it is divided by the length.
    const zolib::Plane plane(a, b, c, -position);
    if (!std::isfinite(plane.D()))
        return std::nullopt;
    return plane;
}

// The error text for the first of the two image UIDs that is not a string, or null.
const char* MissingImageArgument(const Json::Value& args)
{
    if (!IsStringMember(args, "seriesInstanceUID"))
        return "missing seriesInstanceUID";
    if (!IsStringMember(args, "sopInstanceUID"))
        return "missing sopInstanceUID";
    return nullptr;
}

// An image of a series by its UID, real or, while its object is not read, its placeholder.
struct ImageInSeries {
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<odm::VirtualImage_C> placeholder;
};

// The real image is the whole object's, else its first frame's; the placeholder only without one.
ImageInSeries FindInSeries(odm::SeriesBase_C& series, const std::string& uid)
{
    ImageInSeries found;
    found.image = series.FindImage(uid, -1);
    if (!found.image)
        found.image = series.FindImage(uid, 0);
    if (!found.image)
        found.placeholder = series.FindVirtualImage(uid);
    return found;
}

// The virtual image with the lowest instance number; between equal numbers the one whose UID
// sorts first (the list is in UID order, so the first of them).
utility::intrusive_ptr<odm::VirtualImage_C> FirstVirtualImage(odm::SeriesBase_C& series)
{
    const auto list = series.GetVirtualImages(false);
    if (!list)
        return nullptr;
    utility::intrusive_ptr<odm::VirtualImage_C> chosen;
    for (const auto& candidate : list->GetItems()) {
        if (candidate && (!chosen || candidate->GetInstanceNumber() < chosen->GetInstanceNumber()))
            chosen = candidate;
    }
    return chosen;
}

}

// --- The commands ------------------------------------------------------------------------------------

namespace {

void DoAction(CGenericFrameWnd& frame, const Json::Value& args, Json::Value& result)
{
    if (!IsStringMember(args, "id")) {
        ReplyStatus(result, "missing action id");
        return;
    }
    const std::int32_t id = LookupCommandId(args["id"].asCString());
    if (id == 0) {
        ReplyStatus(result, "unknown action");
        return;
    }
    // The command is probed exactly as its menu item would be, so the automation runs it
    // under the rules that govern the item.
    const HMENU menuHandle = ::CreatePopupMenu();
    ::AppendMenuW(menuHandle, MF_STRING, static_cast<UINT_PTR>(id), L"-");
    CMenu menu;
    menu.Attach(menuHandle);
    CTCmdUI state;
    state.m_nID = static_cast<UINT>(id);
    state.m_nIndex = 0;
    state.m_nIndexMax = 1;
    state.m_pMenu = &menu;
    bool enabled = false;
    if (frame.IsWindowEnabled() != FALSE) {
        frame.OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        enabled = state.IsEnabled();
    }
    menu.Detach();
    ::DestroyMenu(menuHandle);
    if (!enabled) {
        ReplyStatus(result, "disabled");
        return;
    }
    frame.SetFocus();
    // As an accelerator delivers it: the command in the low word, 1 in the high word.
    const WPARAM wParam = (WPARAM{1} << 16) | static_cast<WORD>(id);
    if (IsTrueMember(args, "post"))
        frame.PostMessage(WM_COMMAND, wParam, 0);
    else
        frame.SendMessage(WM_COMMAND, wParam, 0);
    ReplyStatus(result, "ok");
}

void LoadedStudies(CGenericFrameWnd&, const Json::Value&, Json::Value& result)
{
    result["studies"] = Json::Value(Json::arrayValue);
    if (const auto studies = Global_C::Instance().GetOpenStudies().GetStudies()) {
        for (const auto& study : *studies) {
            if (study)
                result["studies"].append(StudyObject(*study));
        }
    }
    ReplyStatus(result, "ok");
}

void LoadedStudiesCount(CGenericFrameWnd&, const Json::Value&, Json::Value& result)
{
    const auto studies = Global_C::Instance().GetOpenStudies().GetStudies();
    result["count"] = Json::UInt64(studies ? studies->size() : 0);
    ReplyStatus(result, "ok");
}

void IdleCounter(CGenericFrameWnd&, const Json::Value&, Json::Value& result)
{
    result["counter"] = Json::UInt(GetIdleCounter());
    ReplyStatus(result, "ok");
}

void DisplayVirtualImage(CGenericFrameWnd& frame, const Json::Value& args, Json::Value& result)
{
    if (const char* missing = MissingImageArgument(args)) {
        ReplyStatus(result, missing);
        return;
    }
    const SeriesPtr series = FindOpenSeriesByUid(args["seriesInstanceUID"].asString());
    if (!series) {
        ReplyStatus(result, "unknown series");
        return;
    }
    const ImageInSeries found = FindInSeries(*series, args["sopInstanceUID"].asString());
    if (!found.image && !found.placeholder) {
        ReplyStatus(result, "unknown image");
        return;
    }
    if (IFrameView* view = frame.GetActiveView())
        frame.DisplayImageOrPlaceholder(view, found.image, found.placeholder, series, -1);
    ReplyStatus(result, "ok");
}

void DisplayImageCommand(CGenericFrameWnd& frame, const Json::Value& args, Json::Value& result)
{
    if (const char* missing = MissingImageArgument(args)) {
        ReplyStatus(result, missing);
        return;
    }
    const std::string sopUid = args["sopInstanceUID"].asString();
    if (IsTrueMember(args, "allowVirtual")) {
        const SeriesPtr series = FindOpenSeriesByUid(args["seriesInstanceUID"].asString());
        if (!series) {
            ReplyStatus(result, "unknown series");
            return;
        }
        const ImageInSeries found = FindInSeries(*series, sopUid);
        IFrameView* view = frame.GetActiveView();
        if ((found.image || found.placeholder) && view != nullptr) {
            frame.DisplayImageOrPlaceholder(view, found.image, found.placeholder, series, -1);
            ReplyStatus(result, "ok");
            return;
        }
    }
    const auto frameId = IntegerMember<std::int32_t>(args, "frameID");
    const auto frameNumber = IntegerMember<std::uint32_t>(args, "frameNumber");
    const auto image = Global_C::Instance().GetOpenStudies().FindImage(sopUid, frameId);
    if (!image) {
        ReplyStatus(result, "unknown image");
        return;
    }
    if (IFrameView* view = frame.GetActiveView()) {
        // The series of the image is shown, with the frame number in the flags, as the views ask
        // for one frame of a multi-frame list.
        if (const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries()))
            frame.ShowSeriesInView(view, series, frameNumber, false);
    }
    ReplyStatus(result, "ok");
}

void EnableDrawContextCommand(CGenericFrameWnd& frame, const Json::Value&, Json::Value& result)
{
    if (frames::EnableDrawContext())
        frame.RepaintViews(~std::uint32_t{0});
    ReplyStatus(result, "ok");
}

void DisplayPlane(CGenericFrameWnd& frame, const Json::Value& args, Json::Value& result)
{
    if (!IsStringMember(args, "seriesInstanceUID")) {
        ReplyStatus(result, "missing seriesInstanceUID");
        return;
    }
    if (!IsStringMember(args, "plane")) {
        ReplyStatus(result, "missing plane type");
        return;
    }
    if (!IsStringMember(args, "planePos")) {
        ReplyStatus(result, "missing plane position");
        return;
    }
    const std::optional<zolib::Plane> plane = ParsePlane(args["plane"].asString(), args["planePos"].asString());
    if (!plane) {
        ReplyStatus(result, "wrong plane definition");
        return;
    }
    IFrameView* view = frame.GetActiveView();
    if (view == nullptr) {
        ReplyStatus(result, "missing selected view");
        return;
    }
    const SeriesPtr series = FindOpenSeriesByUidText(args["seriesInstanceUID"].asString());
    if (!series) {
        ReplyStatus(result, "missing target series");
        return;
    }
    const auto* mainFrame = dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
    if (mainFrame == nullptr || mainFrame->GetFrameKind() != frames::kMainFrameKind) {
        ReplyStatus(result, "missing main frame");
        return;
    }
    SectionViewServices& sections = GetSectionViewServices();
    CSectionView* section = sections.AsSectionView(*view);
    if (section != nullptr && sections.ShowsSeries(*section, series)) {
        sections.SetStandardOrientation(*section, 1);
    } else {
        sections.ReplaceWithSectionView(
            *view, GetViewBaseServices().BuildImageSelection(frames::ToKind(frames::ViewType::Section), series), series,
            nullptr, 1);
    }
    IFrameView* replaced = frame.GetActiveView();
    section = replaced != nullptr ? sections.AsSectionView(*replaced) : nullptr;
    if (section == nullptr) {
        ReplyStatus(result, "failed to create MPR");
        return;
    }
    sections.SetPlane(*section, *plane, true);
    sections.RecalculatePlainSection(*section);
    replaced->Invalidate(false);
    ReplyStatus(result, "ok");
}

void OnDemandStatus(CGenericFrameWnd&, const Json::Value&, Json::Value& result)
{
    Json::Value detail;
    result["detail"] = OnDemandLoad::GetStatusJson(detail);
    ReplyStatus(result, "ok");
}

void SetUpOnDemand(CGenericFrameWnd&, const Json::Value& args, Json::Value& result)
{
    // A switch of a type the loader cannot take refuses the whole setup, so the client learns
    // that nothing of it was applied.
    if (!OnDemandLoad::IsApplicableTestSetup(args)) {
        ReplyStatus(result, "wrong setup");
        return;
    }
    OnDemandLoad::ApplyTestSetup(args);
    ReplyStatus(result, "ok");
}

// The commands in the order they are tested. The ones that only read or switch process-wide
// state are enabled whatever the handler chain answers.
struct FrameCommand {
    std::wstring_view name;
    void (*run)(CGenericFrameWnd& frame, const Json::Value& args, Json::Value& result);
    bool alwaysEnabled = false;
};

constexpr std::array<FrameCommand, 10> kFrameCommands = {{
    {L"DO_ACTION", &DoAction},
    {L"LOADED_STUDIES", &LoadedStudies, true},
    {L"LOADED_STUDIES_COUNT", &LoadedStudiesCount, true},
    {L"IDLE_COUNTER", &IdleCounter, true},
    {L"DISPLAY_VIRTUAL_IMAGE", &DisplayVirtualImage},
    {L"DISPLAY_IMAGE", &DisplayImageCommand},
    {L"VIEWS_DRAW_CONTEXT_ENABLE", &EnableDrawContextCommand, true},
    {L"DISPLAY_MPR", &DisplayPlane},
    {L"ON-DEMAND_STATUS", &OnDemandStatus, true},
    {L"SETUP_ON-DEMAND", &SetUpOnDemand, true},
}};

const FrameCommand* FindFrameCommand(const std::wstring& name)
{
    const auto found = std::find_if(kFrameCommands.begin(), kFrameCommands.end(),
                                    [&name](const FrameCommand& command) { return command.name == name; });
    return found != kFrameCommands.end() ? &*found : nullptr;
}
}

// --- The channel ------------------------------------------------------------------------------------

LRESULT CGenericFrameWnd::OnAutomationMessage(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(InvokeJSON::Dispatcher::Create());
}

bool CGenericFrameWnd::IsEnabled(const std::wstring& command)
{
    if (const FrameCommand* known = FindFrameCommand(command); known != nullptr && known->alwaysEnabled)
        return true;
    return InvokeJSON::Handler::IsEnabled(command);
}

int CGenericFrameWnd::Execute(const std::wstring& command, const Json::Value& args, Json::Value& result)
{
    const FrameCommand* known = FindFrameCommand(command);
    if (known == nullptr)
        return 0;
    known->run(*this, args, result);
    return 1;
}

// --- What the commands call ---------------------------------------------------------------------------

void CGenericFrameWnd::RepaintViews(std::uint32_t typeMask)
{
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (IFrameView* view : pane->GetCellViews()) {
            if (view == nullptr || (view->GetViewType() & ~typeMask) != 0)
                continue;
            view->MarkForFullRender();
            view->Invalidate(false);
        }
    }
}

bool CGenericFrameWnd::DisplayImage(IFrameView* view, const utility::intrusive_ptr<odm::Image>& image,
                                    const SeriesPtr& series, int item)
{
    return DisplayImageOrPlaceholder(view, image, nullptr, series, item);
}

bool CGenericFrameWnd::DisplayImageOrPlaceholder(IFrameView* view, const utility::intrusive_ptr<odm::Image>& image,
                                                 utility::intrusive_ptr<odm::VirtualImage_C> placeholder,
                                                 const SeriesPtr& series, int item)
{
    if (view == nullptr)
        return false;
    IFramePane* pane = view->GetFramePane();
    if (pane == nullptr)
        return false;
    if (!image && !placeholder && series)
        placeholder = FirstVirtualImage(*series);
    if (!image && !placeholder)
        return false;
    const int cell = pane->FindView(view);
    if (cell < 0)
        return false;
    if (!frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::Section))
        pane->ClearView(cell);
    IFrameView* shown = pane->GetCellView(cell);
    if (shown == nullptr)
        return false;
    shown->ShowVirtualSlice(image, placeholder, item);
    return true;
}
