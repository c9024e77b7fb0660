/*
 * Implements what a measurement can do without knowing its kind: naming its type, copying itself,
 * reaching its point groups and passing on settings. The virtual operations here are mostly
 * neutral answers that a kind overrides. Access by group index goes through GetGroup, whose null
 * for a wrong index becomes a neutral result in its callers. Changes to the value switches only
 * mark the label as outdated, while RecomputeValues marks it and then runs the virtual
 * UpdateValues at once. The label text is found through GetLabelPoint, which each kind has to
 * supply.
 */
#include "measurements/objects/CMeasurement.h"

#include "core/dicomtext/GenerateUid.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/manager/MeasurementContainerMutex.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/CMeasurementText.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/MeasurementKindNames.h"
#include "studies/Study_C.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"

#include <atomic>
#include <dcmtk/dcmdata/dcitem.h>

namespace {

// The root every measurement UID is made under.
constexpr const char* kMeasurementUidRoot = "1.3.6.1.4.1.32473.2.5.4";

// Widens char by char without any decoding, so it is right for plain ASCII only. A UID, made of
// digits and dots, meets that.
std::wstring WidenAscii(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The stored name and the display-name string of every type code, by code.
struct TypeNames {
    const char* stored;
    UINT displayName; // 0: none
};

// The position of an entry is its type code, so a new entry belongs at the end: inserting one
// earlier would shift the stored names of all codes after it. ANGLE is 0, INTERVAL 15 and
// RECTANGLE_RATIO 18.
constexpr TypeNames kTypeNames[] = {
    {"ANGLE", IDS_MEAS_ANGLE},
    {"DISTANCE", IDS_MEAS_DISTANCE},
    {"AREA", IDS_MEAS_DENSITY_AREA},
    {"MARKER", IDS_MEAS_MARKER},
    {"ELLIPSE_MARKER", IDS_MEAS_ELLIPSE_MARKER},
    {"TEXT", IDS_MEAS_TEXT},
    {"RECTANGLE", IDS_MEAS_RECTANGLE},
    {"ELLIPSE", IDS_MEAS_ELLIPSE},
    {"PROFILE", IDS_MEAS_DENSITY_PROFILE},
    {"PROBE", IDS_MEAS_SPOT},
    {"COBB", IDS_MEAS_COBB},
    {"CTR", IDS_MEAS_CTR},
    {"RATIO", IDS_MEAS_RATIO},
    {"UNKNOWN", IDS_MEAS_UNKNOWN},
    {"NONE", 0}, // the no-tool code has no name to show
    {"INTERVAL", 0},
    {"VALUE_RATIO", IDS_VALUE_RATIO},
    {"ELLIPSE_RATIO", IDS_ELLIPSE_RATIO},
    {"RECTANGLE_RATIO", IDS_RECTANGLE_RATIO},
};

const TypeNames* FindTypeNames(std::int32_t type)
{
    // With 19 entries the codes 0 to 18 pass, while -1 and 19 give null, which each caller turns
    // into its own default.
    if (type < 0 || type >= static_cast<std::int32_t>(std::size(kTypeNames)))
        return nullptr;
    return &kTypeNames[type];
}

// The label of a group that a copied label stands for: a label with text, the same text and the
// same kind; the point labels first, then the group's own label.
CMeasurementText* FindMatchingLabel(const CMeasurementPointGroup& group, const CMeasurementText& wanted)
{
    // Takes null as well, so that both searches below can pass on what the group returns. Two
    // empty texts do not count as a match, so a label without text finds no counterpart.
    const auto matches = [&wanted](const CMeasurementText* label) {
        return label != nullptr && !label->GetText().empty() && label->GetText() == wanted.GetText() &&
               label->GetKind() == wanted.GetKind();
    };
    for (int i = 0; i < group.GetExtraLabelCount(); ++i) {
        if (CMeasurementText* label = group.GetExtraLabel(i); matches(label))
            return label;
    }
    CMeasurementText* label = group.GetMainLabel();
    return matches(label) ? label : nullptr;
}

} // namespace

// --- The type table ------------------------------------------------------------------------------

std::string CMeasurement::GetStoredTypeName() const
{
    return GetStoredTypeName(m_type);
}

std::string CMeasurement::GetStoredTypeName(std::int32_t type)
{
    const TypeNames* names = FindTypeNames(type);
    // Code 13 has the same stored name as a code outside the table, so the text alone cannot tell
    // the two apart.
    return names != nullptr ? names->stored : "UNKNOWN";
}

std::string CMeasurement::GetSettingsTypeName(std::int32_t type)
{
    // The settings sections keep the names the settings themselves know the kinds by.
    if (FindTypeNames(type) == nullptr)
        return "None";
    return Settings::GetMeasurementKindName(type);
}

UINT CMeasurement::GetTypeDisplayNameResource(std::int32_t type)
{
    const TypeNames* names = FindTypeNames(type);
    // A result of 0 covers both a code outside the table and a code in it without a name, such as
    // 14.
    return names != nullptr ? names->displayName : 0;
}

std::wstring CMeasurement::GetTypeDisplayName(std::int32_t type)
{
    // The table gives this code no string resource, so without the early return it would end up
    // with an empty name, as code 14 does.
    if (type == frames::INTERVAL)
        return L"INTERVAL";
    const UINT resource = GetTypeDisplayNameResource(type);
    return resource != 0 ? LoadStringText(resource) : std::wstring();
}

std::wstring CMeasurement::GetDisplayName() const
{
    return GetTypeDisplayName(m_type);
}

namespace {

std::uint64_t NextMeasurementSerial()
{
    static std::atomic<std::uint64_t> last{0};
    // fetch_add returns the value before the addition, so the first serial is 1 and the initial 0
    // is not handed out. Relaxed order is enough because only the uniqueness of the number
    // matters; no other data is published through it.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}

CMeasurement::CMeasurement(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : m_owner(std::move(owner)),
      m_type(type),
      m_uid(WidenAscii(GenerateUid(kMeasurementUidRoot))),
      m_settings(std::make_unique<CMeasurementSettings>(type, nullptr)),
      m_serial(NextMeasurementSerial())
{
}

// The copy keeps the UID but takes a new serial, so the two are the same measurement by identity
// and still separate objects to anything keyed by serial. The counted base is default-constructed
// because the references held on the source say nothing about the copy. Subscribers of the
// pixel-values event and the outdated flags are not carried over either. A new field has to be
// added to this list by hand, or the copy silently gets its default.
CMeasurement::CMeasurement(const CMeasurement& other)
    : counted_base<CMeasurement>(),
      m_owner(other.m_owner),
      m_type(other.m_type),
      m_locked(other.m_locked),
      m_uid(other.m_uid),
      m_linkState(other.m_linkState),
      m_transversalId(other.m_transversalId),
      m_recomputePending(other.m_recomputePending),
      m_hasOwnCalibration(other.m_hasOwnCalibration),
      m_ownSpacingX(other.m_ownSpacingX),
      m_ownSpacingY(other.m_ownSpacingY),
      m_settings(std::make_unique<CMeasurementSettings>(*other.m_settings)),
      m_storageMode(other.m_storageMode),
      m_auxiliaryPoints1(other.m_auxiliaryPoints1),
      m_auxiliaryPoints2(other.m_auxiliaryPoints2),
      m_snapshot(other.m_snapshot),
      m_dragAnchor(other.m_dragAnchor),
      m_hotPoint(other.m_hotPoint),
      m_loaded(other.m_loaded),
      m_serial(NextMeasurementSerial())
{
    // Each group is duplicated, so moving a point of the copy leaves the source alone. This has to
    // come before the search for the hot label, which looks in the copy's own groups.
    m_groups.reserve(other.m_groups.size());
    for (const auto& group : other.m_groups)
        m_groups.push_back(std::make_unique<CMeasurementPointGroup>(*group));
    // The source's hot label belongs to the source's groups: the copy's is its own counterpart,
    // looked for in the copy of the hot label's group first, since other groups may carry a label
    // that reads the same. The index always names the group the label was found in.
    if (other.m_hotLabel != nullptr) {
        const auto take = [this, &other](std::int32_t index) {
            CMeasurementPointGroup* group = GetGroup(index);
            m_hotLabel = group != nullptr ? FindMatchingLabel(*group, *other.m_hotLabel) : nullptr;
            m_hotLabelGroup = m_hotLabel != nullptr ? index : -1;
            return m_hotLabel != nullptr;
        };
        // Index -1 stands for the first try in the source's hot group; after it all groups are
        // searched in order. With three groups and hot group 1 the tries are 1, 0, 1, 2, the
        // repeated one being harmless. When none matches, the copy has no hot label and group -1.
        for (std::int32_t index = -1; index < GetGroupCount(); ++index) {
            if (take(index < 0 ? other.m_hotLabelGroup : index))
                break;
        }
    }
}

// The pixel-values event drops its subscriptions itself when it goes, so that a subscriber that
// outlives the measurement never reaches it again.
CMeasurement::~CMeasurement() = default;

// A copied measurement starts without this lock, so it shares the container's mutex only once it
// has been set here.
void CMeasurement::SetContainerMutex(utility::intrusive_ptr<Measurement::MeasurementContainerMutex> mutex)
{
    m_containerLock = std::move(mutex);
}

// --- Virtual operations ------------------------------------------------------------------------

bool CMeasurement::IsLocked() const
{
    return m_locked;
}

// The lock is a plain flag and not a count: one Unlock ends it however often Lock was called. It
// is unrelated to the container mutex.
void CMeasurement::Lock()
{
    m_locked = true;
}

void CMeasurement::Unlock()
{
    m_locked = false;
}

bool CMeasurement::IsOnSeries(const odm::SeriesBase_C* series)
{
    // A group still waiting for its series holds a null one, which would otherwise compare equal
    // to a null argument.
    if (series == nullptr)
        return false;
    for (const auto& group : m_groups) {
        if (group->GetSeries().get() == series)
            return true;
    }
    return false;
}

bool CMeasurement::ReferencesDataObject(const void*)
{
    return false;
}

void CMeasurement::OnLinkedViewUpdate(CBaseView*, std::intptr_t) {}

// A kind without a length to calibrate by answers 0.0, and the matching OnCalibrationChanged
// ignores the new length.
double CMeasurement::GetCalibrationLength(CBaseView*, std::int32_t)
{
    return 0.0;
}

void CMeasurement::OnCalibrationChanged(double, CBaseView*, std::int32_t) {}

MeasurementValueMap* CMeasurement::GetCellValues(CBaseView*)
{
    return nullptr;
}

MeasurementValueMap* CMeasurement::GetValues(CBaseView*, std::int32_t)
{
    return nullptr;
}

CMeasurementText* CMeasurement::GetValueLabel(CBaseView*, bool)
{
    return nullptr;
}

bool CMeasurement::HasValueLabel(CBaseView*)
{
    return false;
}

bool CMeasurement::IsValueLabelCurrent(CBaseView*, const CMeasurementText*)
{
    return false;
}

bool CMeasurement::UpdateValueLabel(CBaseView*, std::int32_t)
{
    return false;
}

bool CMeasurement::ReservedSlot()
{
    return false;
}

bool CMeasurement::UpdateValues(CBaseView* view, bool, std::int32_t)
{
    // A measurement read from a file knows its images' sizes and spacings only once a view
    // shows them; the kinds compute their values on top of this.
    if (m_loaded) {
        // This repeats on each call while the loaded flag is set, since nothing here clears it.
        // The base ignores the force argument and reports success even when there was no group to
        // update.
        for (const auto& group : m_groups)
            group->UpdateGeometryFromView(view);
    }
    return true;
}

bool CMeasurement::GetValueText(std::wstring&, std::int32_t, std::int32_t)
{
    return false;
}

// On false the two points are left as the caller passed them, so they may be read only after a
// true result. The same holds for the containers of the operations below, which are not cleared.
bool CMeasurement::IntersectRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurement::EnclosesRect(CBaseView*, const RECT&, zolib::Point2&, zolib::Point2&, std::int32_t)
{
    return false;
}

bool CMeasurement::CollectSegments(CBaseView*, std::int32_t, std::int32_t, std::vector<Segment>&, std::int32_t)
{
    return false;
}

bool CMeasurement::GetScreenPolyline(CBaseView*, std::int32_t, std::int32_t, std::vector<zolib::Point2>&, std::int32_t)
{
    return false;
}

zolib::Point2 CMeasurement::GetPointAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t, std::int32_t)
{
    return {};
}

zolib::Point2 CMeasurement::GetRatioAlong(CBaseView*, const zolib::Point2&, std::int32_t, std::int32_t, std::int32_t)
{
    return {};
}

// Allowed unless a kind says otherwise, so a kind that shows no values has to override this.
bool CMeasurement::AllowsFixedFont()
{
    return true;
}

// --- Point groups --------------------------------------------------------------------------------

CMeasurementPointGroup* CMeasurement::GetGroup(std::int32_t index) const
{
    // The -1 that some virtual operations take for the last group has no such meaning here and
    // gives null. The returned pointer stays owned by the list and must not outlive the group.
    if (index < 0 || index >= GetGroupCount())
        return nullptr;
    return m_groups[static_cast<std::size_t>(index)].get();
}

zolib::Plane CMeasurement::GetGroupPlane(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetPlane() : zolib::Plane(1.0, 0.0, 0.0, 1e-10);
}

utility::intrusive_ptr<odm::SeriesBase_C> CMeasurement::GetGroupSeries(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    if (group == nullptr)
        return nullptr;
    return utility::downcast<odm::SeriesBase_C>(group->GetSeries());
}

// Null means either a wrong index or a group without an image; a caller that needs the difference
// has to ask GetGroup.
utility::intrusive_ptr<odm::Image> CMeasurement::GetGroupImage(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetImage() : nullptr;
}

std::int32_t CMeasurement::GetGroupFrame(std::int32_t index) const
{
    const CMeasurementPointGroup* group = GetGroup(index);
    return group != nullptr ? group->GetFrame() : 0;
}

// The sum is also the upper bound of the global indexes that GetPointAt and SetPointAt accept.
std::int32_t CMeasurement::GetPointCount() const
{
    std::int32_t count = 0;
    for (const auto& group : m_groups)
        count += group->GetPointCount();
    return count;
}

bool CMeasurement::RecomputeValues(CBaseView* view, std::int32_t flags)
{
    // Both flags are set before the virtual call, so a kind's UpdateValues already sees them and
    // may act on them.
    m_labelOutdated = true;
    // The view type must have all bits of the mask, not just one of them. A null view skips this
    // test but is still passed on to UpdateValues.
    if (view != nullptr && HasValueLabel(view) &&
        (view->GetViewType() & measurements::kSectionViewTypeBits) == measurements::kSectionViewTypeBits)
        m_sectionValuesOutdated = true;
    return UpdateValues(view, true, flags);
}

bool CMeasurement::IsValueShown(std::int32_t index) const
{
    // The size is cast to a signed type to compare it with the signed index. An index outside the
    // switches reads as not shown.
    if (m_settings == nullptr || index < 0 || index >= static_cast<std::int32_t>(m_settings->GetSwitches().size()))
        return false;
    return m_settings->GetSwitches()[static_cast<std::size_t>(index)];
}

void CMeasurement::SetValueShown(std::int32_t index, bool shown)
{
    // The index is turned into the enum below without a further check, so it has to be tested
    // first. A refused index does not mark the label either.
    if (m_settings == nullptr || index < 0 || index >= CMeasurementSettings::kSwitchCount)
        return;
    m_settings->SetShown(static_cast<CMeasurementSettings::Switch>(index), shown);
    m_labelOutdated = true;
}

void CMeasurement::SetValueSwitches(const std::array<bool, 6>& switches)
{
    m_settings->SetSwitches(switches);
    // Marked even when the new switches equal the old ones, as no comparison is made.
    m_labelOutdated = true;
}

// Unlike the switches, neither the colour nor the font marks the label as outdated, since they
// change how the text looks and not what it says.
void CMeasurement::SetColor(COLORREF colour)
{
    if (m_settings->GetColor() != colour)
        m_settings->SetColor(colour);
}

void CMeasurement::SetLabelFont(const LOGFONTW& font)
{
    m_settings->SetFont(font);
}

std::wstring CMeasurement::GetLabelText()
{
    std::int32_t point = 0;
    std::int32_t group = 0;
    // An empty result has several causes: no label point, no such group, no main label, or a label
    // whose text is empty.
    if (!GetLabelPoint(point, group))
        return {};
    const CMeasurementPointGroup* labelGroup = GetGroup(group);
    if (labelGroup == nullptr || labelGroup->GetMainLabel() == nullptr)
        return {};
    return labelGroup->GetMainLabel()->GetText();
}

void CMeasurement::SetLabelText(const std::wstring& text)
{
    std::int32_t point = 0;
    std::int32_t group = 0;
    if (!GetLabelPoint(point, group))
        return;
    // Does not ask for an existing main label as GetLabelText does; the point index goes along
    // with the text. Without a label point or group the text is dropped without a report.
    if (CMeasurementPointGroup* labelGroup = GetGroup(group))
        labelGroup->SetMainLabelText(point, text);
}

// --- Groups and points ---------------------------------------------------------------------------

bool CMeasurement::GetOwnCalibration(double& spacingX, double& spacingY) const
{
    // The outputs stay untouched on false, so GetPixelSpacing can try this first and then go on to
    // the group.
    if (!m_hasOwnCalibration)
        return false;
    spacingX = m_ownSpacingX;
    spacingY = m_ownSpacingY;
    return true;
}

CMeasurement::GroupImageRef CMeasurement::GetFirstGroupImageRef() const
{
    if (m_groups.empty())
        return {};
    // Either member may be null even with groups present, when group 0 has no image or series.
    return {GetGroupImage(0), GetGroupSeries(0)};
}

std::vector<std::string> CMeasurement::GetGroupSeriesUIDs() const
{
    std::vector<std::string> uids;
    uids.reserve(m_groups.size());
    for (const auto& group : m_groups) {
        // A group that found its series names it; one still waiting for it keeps the stored text.
        const auto& series = group->GetSeries();
        // One entry per group, duplicates kept, so that a position in the result is also the
        // group's index.
        uids.push_back(series ? series->GetUIDKey().GetUID() : group->GetSeriesUID());
    }
    return uids;
}

void CMeasurement::GetGroupImages(std::int32_t index, utility::intrusive_ptr<odm::Image>& first,
                                  utility::intrusive_ptr<odm::Image>& second) const
{
    // Cleared before the index is checked, so a wrong one cannot leave the caller with references
    // from an earlier call.
    first = nullptr;
    second = nullptr;
    const CMeasurementPointGroup* group = GetGroup(index);
    if (group == nullptr)
        return;
    first = group->GetImage();
    // Only a plane group refers to two images: the reference slices of its volume.
    if (!first) {
        const auto references = group->GetReferenceImages();
        first = references[0];
        second = references[1];
    }
}

bool CMeasurement::AllGroupsHaveImage() const
{
    for (const auto& group : m_groups) {
        if (!group->GetImage())
            return false;
    }
    // Also reached without any group, so true does not prove that there is an image; check the
    // group count where that matters.
    return true;
}

zolib::Point2 CMeasurement::GetPointAt(std::int32_t globalIndex) const
{
    if (globalIndex < 0)
        return {};
    // The index is reduced by the size of each group passed over. With groups of 2 and 3 points,
    // index 3 becomes 1 and names the second point of group 1, while index 5 runs off the end and
    // gives (0, 0).
    for (const auto& group : m_groups) {
        if (globalIndex < group->GetPointCount()) {
            const zolib::Point3 point = group->GetPoint(globalIndex);
            // Only x and y are returned; a point's third coordinate is lost here, so use the group
            // itself where it counts.
            return {point.x, point.y};
        }
        globalIndex -= group->GetPointCount();
    }
    return {};
}

void CMeasurement::SetPointAt(std::int32_t globalIndex, const zolib::Point2& point)
{
    if (globalIndex < 0)
        return;
    // The walk has to stay the same as in GetPointAt, so that an index read there is the one
    // written here.
    for (const auto& group : m_groups) {
        if (globalIndex < group->GetPointCount()) {
            group->SetPoint2D(globalIndex, point);
            return;
        }
        globalIndex -= group->GetPointCount();
    }
}

bool CMeasurement::GetPixelSpacing(std::int32_t group, double& spacingX, double& spacingY) const
{
    // The own calibration applies to the whole measurement, so it wins whatever the group index
    // is, even one out of range.
    if (GetOwnCalibration(spacingX, spacingY))
        return true;
    // One usable value is not enough: a group with 0.5 and 0 falls through to 1 and 1, never a mix
    // of both.
    if (const CMeasurementPointGroup* pointGroup = GetGroup(group);
        pointGroup != nullptr && pointGroup->GetPixelSpacingX() > 0.0 && pointGroup->GetPixelSpacingY() > 0.0) {
        spacingX = pointGroup->GetPixelSpacingX();
        spacingY = pointGroup->GetPixelSpacingY();
        return true;
    }
    // With 1 and 1 a calculation still works but counts in pixels, and the false result is what
    // tells the caller so.
    spacingX = 1.0;
    spacingY = 1.0;
    return false;
}

bool CMeasurement::GetImageSize(CBaseView* view, std::int32_t group, std::int32_t& columns, std::int32_t& rows,
                                double& spacingX, double& spacingY) const
{
    // Only the size decides whether the group is used. Its spacing is passed on unchecked and
    // without regard to the own calibration, so a caller that needs a scale to measure with should
    // ask GetPixelSpacing.
    if (const CMeasurementPointGroup* pointGroup = GetGroup(group);
        pointGroup != nullptr && pointGroup->GetWidth() > 0 && pointGroup->GetHeight() > 0) {
        columns = pointGroup->GetWidth();
        rows = pointGroup->GetHeight();
        spacingX = pointGroup->GetPixelSpacingX();
        spacingY = pointGroup->GetPixelSpacingY();
        return true;
    }
    // The cast gives null for a null view as well as for one that is no bitmap view, so both end
    // in false.
    auto* bitmap = dynamic_cast<CBitmapView*>(view);
    if (bitmap == nullptr)
        return false;
    // Read into locals first, so the caller's values are unchanged when the view cannot tell its
    // size.
    SIZE size{0, 0};
    zolib::Point2 spacing;
    if (!bitmap->GetPixelSize(size, spacing))
        return false;
    columns = size.cx;
    rows = size.cy;
    spacingX = spacing.x;
    spacingY = spacing.y;
    return true;
}
