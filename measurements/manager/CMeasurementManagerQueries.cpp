// The manager's lookups, walks and queries. Each query walks the linked measurements under the
// store's mutex and reads the hit state of the measurement it asks under the manager's lock,
// which is the lock order the manager keeps.
#include "measurements/manager/CMeasurementManager.h"

#include "app/core/CQuenryApp.h"
#include "core/geometry/Plane.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementDensityProfile.h"
#include "measurements/objects/CMeasurementDensityProfileWnd.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"

#include <array>
#include <utility>

namespace {

// What CollectMeasurementsReferencing tells measurements apart by.
struct ReferenceKey {
    const odm::Image* image = nullptr;
    const odm::SeriesBase_C* series = nullptr;
    std::array<double, 4> plane{};

    // Members compare one by one: image and series by address, the plane by its four coefficients
    // exactly. Coefficients (1, 0, 0, 5) and (-1, 0, 0, -5) describe the same plane but give
    // different keys.
    bool operator==(const ReferenceKey&) const = default;
};

// Only group 0 enters the key, so measurements that differ only in later groups get equal keys.
ReferenceKey KeyOf(const CMeasurement& measurement)
{
    const zolib::Plane plane = measurement.GetGroupPlane(0);
    return ReferenceKey{measurement.GetGroupImage(0).get(),
                        measurement.GetGroupSeries(0).get(),
                        {plane.A(), plane.B(), plane.C(), plane.D()}};
}

}

CMeasurementManager::MeasurementPtr CMeasurementManager::FindMeasurementByUID(const std::wstring& uid)
{
    // The working copy is asked before the store, so during an edit a UID that the copy carries
    // yields the copy and not the stored measurement with the same UID.
    MeasurementPtr copy = m_editState.WorkingCopyOfSelection();
    if (copy && copy->GetUID() == uid)
        return copy;
    return m_container.FindFirst([&uid](const CMeasurement& measurement) { return measurement.GetUID() == uid; });
}

void CMeasurementManager::RedrawOnView(CBaseView* view)
{
    m_container.ForEachAll([view](CMeasurement& measurement) {
        // The hit state is passed as 0, so a running edit plays no part here. A measurement
        // without a visible point on the view is skipped.
        if (measurement.GetVisiblePoints(view, 0) > 0)
            measurement.RecomputeValues(view, 0);
    });
}

void CMeasurementManager::ForEachListed(const ListedCallback& callback)
{
    // The view comes from the calling thread's frame window, so the result depends on the thread.
    // Without a generic frame it stays null and the edit state is read for the key of a null view.
    CBaseView* view = nullptr;
    if (auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd()))
        view = views::BaseViewOf(frame->GetActiveView());
    const EditState::Snapshot edit = m_editState.ReadFor(ViewKeyOf(view));
    const CMeasurement* leftOut = nullptr;
    // Both pointers are needed: a new measurement has a copy but no selected original, and is not
    // reported. With A, B and C stored and B being edited, the callback gets the copy of B first,
    // then A and C.
    if (edit.selected && edit.workingCopy) {
        callback(*edit.workingCopy);
        // The snapshot keeps its reference to the selected measurement until the function ends, so
        // this address stays valid for the comparison in the walk.
        leftOut = edit.selected.get();
    }
    m_container.ForEachAll([&](CMeasurement& measurement) {
        if (&measurement != leftOut)
            callback(measurement);
    });
}

void CMeasurementManager::CollectMeasurementsReferencing(const odm::SeriesBase_C* series, MeasurementList& out)
{
    // A null series leaves the list as the caller passed it; with any other series the old entries
    // are dropped first.
    if (series == nullptr)
        return;
    out.clear();
    std::vector<ReferenceKey> taken;
    m_container.ForEach(
        [&](CMeasurement& measurement) {
            // This return leaves only the lambda, so the walk goes on with the next measurement.
            if (measurement.GetStorageMode() != kStoredOnPlanes || !measurement.IsOnSeries(series))
                return;
            const ReferenceKey key = KeyOf(measurement);
            // The first measurement met with a key stands for all later ones with it: keys K1, K1,
            // K2 put two entries in the list.
            for (const ReferenceKey& known : taken) {
                if (known == key)
                    return;
            }
            taken.push_back(key);
            out.emplace_back(&measurement);
        },
        Measurement::Linked());
}

// --- Queries ----------------------------------------------------------------------------------------

bool CMeasurementManager::HasMeasurementsOfContext(std::int32_t contextId)
{
    return m_container.AnyLinked(
        [contextId](CMeasurement& measurement) { return measurement.GetVisiblePointsOnTransversal(contextId) > 0; });
}

bool CMeasurementManager::HasMeasurementsOnImage(const odm::Image* image, std::int32_t frame)
{
    return m_container.AnyLinked([&](CMeasurement& measurement) {
        return measurement.GetVisiblePointsOnImage(image, frame, m_editState.HitStateOf(measurement)) > 0;
    });
}

bool CMeasurementManager::HasMeasurementsOnSection(const ISection* section, double position)
{
    return m_container.AnyLinked([&](CMeasurement& measurement) {
        return measurement.GetVisiblePointsOnSection(section, position, m_editState.HitStateOf(measurement)) > 0;
    });
}

bool CMeasurementManager::HasMeasurementsOnView(CBaseView& view)
{
    // No view reports a context id of its own yet, so a bitmap view is asked by what it shows.
    if (auto* imageView = dynamic_cast<const CImageView*>(&view)) {
        // An image view that has an image is answered by that image alone, even when the answer is
        // no. Without an image, control falls through to the section test.
        const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage();
        if (image)
            return HasMeasurementsOnImage(image.get(), imageView->GetCurrentFrame());
    }
    if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Section)) {
        if (const ISection* section = measurements::GetSectionServices().GetSectionOfView(view))
            return HasMeasurementsOnSection(section, 0.0);
    }
    return false;
}

bool CMeasurementManager::HasMeasurementsReferencing(const odm::SeriesBase_C* series)
{
    return m_container.AnyLinked([series](CMeasurement& measurement) { return measurement.IsOnSeries(series); });
}

// A null study matches the measurements that have no owner.
bool CMeasurementManager::HasMeasurementsOfStudy(const Study_C* study)
{
    return m_container.AnyLinked(
        [study](const CMeasurement& measurement) { return measurement.GetOwner().get() == study; });
}

bool CMeasurementManager::HasMeasurementsOfImage(const odm::Image* image)
{
    if (image == nullptr)
        return false;
    return m_container.AnyLinked([image](const CMeasurement& measurement) {
        for (std::int32_t group = 0; group < measurement.GetGroupCount(); ++group) {
            const utility::intrusive_ptr<odm::Image> own = measurement.GetGroupImage(group);
            // The first group that has an image decides and later groups are not looked at. With
            // groups holding null, X and Y, a question about Y is settled by comparing it with X.
            if (own)
                return own.get() == image || own->IsSameOrReplacement(image);
        }
        return false;
    });
}

bool CMeasurementManager::HasImageMeasurementsOfStudy(const Study_C* study, bool includeSectionBound)
{
    // Measurements with a positive transversal id never count. Those stored on planes count only
    // when the flag is set.
    return m_container.AnyLinked([&](const CMeasurement& measurement) {
        return measurement.GetTransversalId() <= 0 &&
               (includeSectionBound || measurement.GetStorageMode() != kStoredOnPlanes) &&
               measurement.GetOwner().get() == study;
    });
}

// --- Density profiles -------------------------------------------------------------------------------

namespace {

bool HoldsWindow(CMeasurement& measurement, const CMeasurementDensityProfileWnd* window)
{
    const auto* profile = dynamic_cast<const CMeasurementDensityProfile*>(&measurement);
    return profile != nullptr && profile->HoldsGraphWindow(window);
}

}

// A UID can stand for both a working copy and its stored original, and the graph window may belong
// to either, so finding the UID is not enough.
CMeasurementManager::MeasurementPtr CMeasurementManager::FindProfileOfWindow(
    const std::wstring& uid, const CMeasurementDensityProfileWnd* window)
{
    MeasurementPtr found = FindMeasurementByUID(uid);
    if (!found)
        return found;
    const bool holds =
        Measurement::WithMeasurementLocked(*found, [window](CMeasurement& held) { return HoldsWindow(held, window); });
    if (holds)
        return found;
    // This search goes to the store directly, since FindMeasurementByUID would return the same
    // working copy again.
    MeasurementPtr stored =
        m_container.FindFirst([&uid](const CMeasurement& measurement) { return measurement.GetUID() == uid; });
    // The stored measurement is returned without asking whether it holds the window, so a non-null
    // result does not prove that. A copy with no stored counterpart is returned itself.
    return stored ? stored : found;
}

void CMeasurementManager::NotifyProfileOfWindowFocus(CMeasurement& profile, CMeasurementDensityProfileWnd* window)
{
    Measurement::WithMeasurementLocked(profile, [window](CMeasurement& held) {
        // For any other kind of measurement the call does nothing.
        if (auto* densityProfile = dynamic_cast<CMeasurementDensityProfile*>(&held))
            densityProfile->RedrawViewOfWindow(window);
    });
}

std::unique_ptr<CMeasurementDensityProfileWnd> CMeasurementManager::NotifyProfileOfWindowClose(
    CMeasurement& profile, CMeasurementDensityProfileWnd* window)
{
    // Ownership of the window passes out of the profile to the caller, who decides when it is
    // destroyed, after the measurement's lock is released. The result is null when the measurement
    // is no density profile.
    return Measurement::WithMeasurementLocked(
        profile, [window](CMeasurement& held) -> std::unique_ptr<CMeasurementDensityProfileWnd> {
            auto* densityProfile = dynamic_cast<CMeasurementDensityProfile*>(&held);
            return densityProfile != nullptr ? densityProfile->RemoveGraphWindow(window) : nullptr;
        });
}
