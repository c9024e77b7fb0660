// The block's state as automation clients read it: its modes by name, its header texts and the
// screen rectangles of the header rows, and its loading progress as the progress row shows it.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "thumbnails/windows/CThumbGrid.h"
#include "views/drawers/RectJson.h"

#include <json/value.h>

#include <array>
#include <string>

namespace {

// A value outside the three cases still gives a name, so the caller can store the result without a
// null check. The names are literals and need no freeing.
const char* DisplayModeName(std::int32_t mode)
{
    switch (mode) {
    case CThmbStudyInfo::kTabbedMode:
        return "Tabbed";
    case CThmbStudyInfo::kSeparatedMode:
        return "Separated";
    case CThmbStudyInfo::kAllMode:
        return "All";
    default:
        // Signature mode too: it is no mode a user chooses.
        return "Unknown";
    }
}

// The mode is the position in the table: 0 gives "None", 4 gives "InstanceNumber", 11 the last
// name. Each odd position reverses the one before it, so a name put in the middle would rename
// every mode after it.
const char* ImagesSortModeName(std::int32_t mode)
{
    static constexpr std::array<const char*, 12> kNames = {
        "None",
        "Reverse",
        "IndexNumber",
        "ReverseIndexNumber",
        "InstanceNumber",
        "ReverseInstanceNumber",
        "AcquisitionNumber",
        "ReverseAcquisitionNumber",
        "SlicePosition",
        "ReverseSlicePosition",
        "PositionInstanceAcquisitionContentTime",
        "ReversePositionInstanceAcquisitionContentTime",
    };
    // Both ends are tested while the value is still signed; -1 cast to an index first would become
    // a huge position. With twelve names, 12 is the first mode refused.
    if (mode < 0 || mode >= static_cast<std::int32_t>(kNames.size()))
        return "Unknown";
    return kNames[static_cast<std::size_t>(mode)];
}

}

// Without a study the block still answers, with "modifiedStudy" false and an empty UID. The result
// is true on every path.
bool CThmbStudyInfo::WriteState(Json::Value& state)
{
    state["expanded"] = m_expanded;
    state["modifiedStudy"] = m_study != nullptr && m_study->HasUnsavedChanges();
    // The study's accessor copies the UID under the study's lock.
    state["studyInstanceUID"] = m_study != nullptr ? m_study->GetStudyInstanceUID() : std::string();

    Json::Value displayMode(Json::objectValue);
    // The two can differ: in signature mode "current" reads "Unknown", while "preferred" still
    // names the mode held in the member.
    displayMode["current"] = DisplayModeName(GetSeriesDisplayMode());
    displayMode["preferred"] = DisplayModeName(m_seriesDisplayMode);
    state["seriesDisplayMode"] = displayMode;
    state["imagesDisplayMode"] = GetImageModeName(m_imagesDisplayMode);
    // Building the signature grids overwrites this mode with the ordering of a series, so it may
    // change without a user's choice.
    state["imagesSortMode"] = ImagesSortModeName(m_imagesSortMode);

    Json::Value header(Json::objectValue);
    // Asked once, so that the flag and the presence of "filterRect" agree within one answer.
    const bool annotations = HasAnnotations();
    header["containsAnnotations"] = annotations;
    header["annotationsFilter"] = IsAnnotationsFilterOn();
    header["studyName"] = platform::WideToUtf8(m_studyName);
    header["studyDateTime"] = platform::WideToUtf8(m_studyDateTime);
    header["rect"] = views::RectJson(GetHeaderRectInPalette(true, true));
    if (annotations)
        header["filterRect"] = views::RectJson(GetAnnotationsBoxRect(true));
    // The assignment copies the object, so fields added to `header` after it would not reach the
    // client.
    state["studyHeader"] = header;

    // A row that is not shown leaves its key out altogether, so clients must test for the key.
    if (HasReportsRow()) {
        Json::Value reports(Json::objectValue);
        reports["reportsCount"] = static_cast<Json::Int>(static_cast<std::int32_t>(m_reportsCount));
        reports["rect"] = views::RectJson(GetReportsRowInPalette(true, true));
        state["reportsHeader"] = reports;
    }
    if (HasSignaturesRow()) {
        Json::Value signatures(Json::objectValue);
        signatures["rect"] = views::RectJson(GetSignaturesRowInPalette(true, true));
        state["signaturesHeader"] = signatures;
    }
    if (HasProgressRow()) {
        Json::Value progress(Json::objectValue);
        // The counts are read afresh here; the row shows what they give.
        (void)GetLoadingCounts();
        // One snapshot supplies the range, position and text, which therefore belong together.
        const ShownProgress shown = GetShownProgress();
        progress["low"] = shown.low;
        progress["high"] = shown.high;
        progress["current"] = shown.pos;
        // The text goes under exactly one of the two keys, "label" while counting and "text"
        // otherwise.
        progress[shown.counting ? "label" : "text"] = platform::WideToUtf8(shown.text);
        state["loadingProgress"] = progress;
    }
    return true;
}
