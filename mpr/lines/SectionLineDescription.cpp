// What automation clients read of the section lines in a view.
#include "mpr/lines/SectionLineTracker.h"

#include "mpr/sections/CSection.h"
#include "views/base/CBaseView.h"

#include <json/value.h>

#include <cstdint>
#include <optional>

namespace mpr {

namespace {

// Lists a view's section lines as a JSON array, one object per line with the two ends of its
// segment as x and y. A line that is not shown, does not apply to the view or has no segment there
// is left out, so an empty array is a normal result.
Json::Value PointJson(const zolib::Point2& point)
{
    Json::Value json(Json::objectValue);
    json["x"] = point.x;
    json["y"] = point.y;
    return json;
}

}

Json::Value SectionLineTracker::DescribeLinesIn(CBaseView& view) const
{
    Json::Value lines(Json::arrayValue);
    for (const auto& entry : m_lines) {
        const SectionLine& line = *entry.second;
        if (!line.ShowsIn(view) || !line.AppliesTo(view))
            continue;
        const std::optional<SectionLineSegment> segment = line.GetSegment(view, true, 0.0, false);
        if (!segment)
            continue;
        Json::Value json(Json::objectValue);
        const CBaseView* owner = line.GetOwner();
        // The window handle goes out as a 64-bit number, 0 for a line without an owner.
        json["owner"] = static_cast<Json::UInt64>(
            reinterpret_cast<std::uintptr_t>(owner != nullptr ? owner->GetSafeHwnd() : nullptr));
        json["sectionKind"] = line.GetSection() != nullptr ? line.GetSection()->GetSectionKind() : 0;
        json["state"] = line.GetState();
        json["from"] = PointJson(segment->first);
        json["to"] = PointJson(segment->second);
        lines.append(json);
    }
    return lines;
}

}
