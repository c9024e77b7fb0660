// The selected point, the drag payload of the thumbnail windows and the per-study private
// objects already applied.
#include "app/state/Global_C.h"

#include "localstudies/Studies.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/Series.h"
#include "settings/CachedGetters.h"
#include "studies/Study_C.h"

namespace {

// Each flag tells by itself whether its point was given: both points set both bits, neither gives
// 0. Readers must test the flag before the coordinates, because a missing point is stored as a
// default-made one.
std::uint32_t PointFlags(const std::optional<zolib::Point2>& point2, const std::optional<zolib::Point3>& point3)
{
    return (point2 ? Global_C::PointSelection::kPoint2Valid : 0u) | (point3 ? Global_C::PointSelection::kPoint3Valid : 0u);
}

}

void Global_C::ClearPointSelection()
{
    PointSelection released;
    {
        std::lock_guard guard(m_lock);
        released = std::exchange(m_pointSelection, PointSelection{});
    }
    // The image and series go after the lock: their destruction may come back here.
    released = PointSelection{};
    Notify(kPointSelectionChanged);
}

// The whole selection is built before the lock is taken, so a reader sees the old one or the new
// one, never a mix. With point2 alone the flags are kPoint2Valid and the series stays null. The
// image is null in either case.
void Global_C::SetPointSelection(const std::optional<zolib::Point2>& point2, const std::optional<zolib::Point3>& point3,
                                 const utility::intrusive_ptr<odm::Series>& series)
{
    PointSelection selection;
    selection.flags = PointFlags(point2, point3);
    selection.point2 = point2.value_or(zolib::Point2{});
    selection.point3 = point3.value_or(zolib::Point3{});
    // Without a 3D point the series argument is ignored, and IsPointSelectionSeries then answers
    // false for every series.
    if (point3)
        selection.series = series;
    {
        std::lock_guard guard(m_lock);
        std::swap(m_pointSelection, selection);
    }
    selection = PointSelection{};
    Notify(kPointSelectionChanged);
}

void Global_C::SetImagePointSelection(const std::optional<zolib::Point2>& point2, const std::optional<zolib::Point3>& point3,
                                      const utility::intrusive_ptr<odm::Image>& image)
{
    PointSelection selection;
    selection.flags = PointFlags(point2, point3);
    selection.point2 = point2.value_or(zolib::Point2{});
    selection.point3 = point3.value_or(zolib::Point3{});
    // Both are needed: the series is read from the image, so a null image must not be asked for
    // it, and a 2D point alone keeps neither reference.
    if (point3 && image) {
        selection.image = image;
        selection.series = image->GetSeries();
    }
    {
        std::lock_guard guard(m_lock);
        std::swap(m_pointSelection, selection);
    }
    selection = PointSelection{};
    Notify(kPointSelectionChanged);
}

// The copy carries its own counted references, so the image and series stay alive for the caller
// after another thread replaces the selection.
Global_C::PointSelection Global_C::GetPointSelection()
{
    std::lock_guard guard(m_lock);
    return m_pointSelection;
}

// Only addresses are compared; the series is not looked into. The null test matters because a
// selection without a series holds null, which would otherwise match a null argument.
bool Global_C::IsPointSelectionSeries(const odm::Series* series)
{
    std::lock_guard guard(m_lock);
    return series != nullptr && m_pointSelection.series.get() == series;
}

bool Global_C::IsPointSelectionVisible()
{
    return Settings::GetIsPointSelectionVisible();
}

void Global_C::SetPointSelectionVisible(bool visible)
{
    Settings::SetIsPointSelectionVisible(visible);
    Notify(kPointSelectionVisibilityChanged);
}

void Global_C::SetManualRegistrationActive(bool active)
{
    m_manualRegistrationActive.store(active);
    Notify(kCorrelationsChanged);
}

// A clone is kept, so the caller's item may go away afterwards; null clears the stored one. As
// copy is declared before guard, the replaced item is destroyed after the lock is left.
void Global_C::SetDragThumbItem(const DragThumbItem* item)
{
    std::unique_ptr<DragThumbItem> copy = item != nullptr ? item->Clone() : nullptr;
    std::lock_guard guard(m_lock);
    m_dragItem.swap(copy);
}

// A dragged series and image exclude a dragged study and selection, so two empty locals are
// swapped in to clear those. Locals end in reverse order: guard goes first, then the replaced
// references. Declaring guard above them would release them under the lock. The thumbnail item is
// not touched.
void Global_C::SetDragSeriesImage(const utility::intrusive_ptr<odm::Series>& series, const utility::intrusive_ptr<odm::Image>& image)
{
    utility::intrusive_ptr<odm::Series> oldSeries = series;
    utility::intrusive_ptr<odm::Image> oldImage = image;
    utility::intrusive_ptr<Study_C> oldStudy;
    utility::intrusive_ptr<kos::ObjectSelection> oldSelection;
    std::lock_guard guard(m_lock);
    m_dragSeries.swap(oldSeries);
    m_dragImage.swap(oldImage);
    m_dragStudy.swap(oldStudy);
    m_dragKeyObjectSelection.swap(oldSelection);
}

void Global_C::SetDragStudy(const utility::intrusive_ptr<Study_C>& study)
{
    SetDragKeyObjectSelection(nullptr, study);
}

void Global_C::SetDragKeyObjectSelection(const utility::intrusive_ptr<kos::ObjectSelection>& selection,
                                         const utility::intrusive_ptr<Study_C>& study)
{
    // The references replaced are let go after the lock.
    utility::intrusive_ptr<Study_C> oldStudy = study;
    utility::intrusive_ptr<kos::ObjectSelection> oldSelection = selection;
    utility::intrusive_ptr<odm::Series> oldSeries;
    utility::intrusive_ptr<odm::Image> oldImage;
    std::lock_guard guard(m_lock);
    m_dragStudy.swap(oldStudy);
    m_dragKeyObjectSelection.swap(oldSelection);
    m_dragSeries.swap(oldSeries);
    m_dragImage.swap(oldImage);
}

// Cloned under the lock, since a concurrent SetDragThumbItem or ClearDragData could destroy the
// stored item meanwhile. The caller owns the result, which is null when no item is set.
std::unique_ptr<DragThumbItem> Global_C::GetDragThumbItem()
{
    std::lock_guard guard(m_lock);
    return m_dragItem ? m_dragItem->Clone() : nullptr;
}

utility::intrusive_ptr<Study_C> Global_C::GetDragStudy()
{
    std::lock_guard guard(m_lock);
    return m_dragStudy;
}

utility::intrusive_ptr<odm::Series> Global_C::GetDragSeries()
{
    std::lock_guard guard(m_lock);
    return m_dragSeries;
}

utility::intrusive_ptr<odm::Image> Global_C::GetDragImage()
{
    std::lock_guard guard(m_lock);
    return m_dragImage;
}

utility::intrusive_ptr<kos::ObjectSelection> Global_C::GetDragKeyObjectSelection()
{
    std::lock_guard guard(m_lock);
    return m_dragKeyObjectSelection;
}

// The five fields are emptied under one lock, so no setter can slip in between; what they held
// ends with the locals, after guard.
void Global_C::ClearDragData()
{
    std::unique_ptr<DragThumbItem> item;
    utility::intrusive_ptr<Study_C> study;
    utility::intrusive_ptr<odm::Series> series;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<kos::ObjectSelection> selection;
    std::lock_guard guard(m_lock);
    m_dragItem.swap(item);
    m_dragStudy.swap(study);
    m_dragSeries.swap(series);
    m_dragImage.swap(image);
    m_dragKeyObjectSelection.swap(selection);
}

namespace {

// Takes no lock itself: the caller holds m_lock. The output is nulled first, so a miss leaves no
// object from an earlier call in it. A uid stored with a null object still counts as found, so the
// result, not the pointer, tells whether an entry exists.
bool FindIn(std::map<std::string, Global_C::ObjectPtr>& map, const std::string& uid, Global_C::ObjectPtr& object)
{
    object = nullptr;
    const auto found = map.find(uid);
    if (found == map.end())
        return false;
    object = found->second;
    return true;
}

}

bool Global_C::FindStructureObject(const std::string& studyInstanceUid, ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    return FindIn(m_structureObjects, studyInstanceUid, object);
}

void Global_C::SetStructureObject(const std::string& studyInstanceUid, const ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    m_structureObjects[studyInstanceUid] = object;
}

void Global_C::RemoveStructureObject(const std::string& studyInstanceUid)
{
    std::lock_guard guard(m_lock);
    m_structureObjects.erase(studyInstanceUid);
}

bool Global_C::FindCorrelationObject(const std::string& studyInstanceUid, ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    return FindIn(m_correlationObjects, studyInstanceUid, object);
}

void Global_C::SetCorrelationObject(const std::string& studyInstanceUid, const ObjectPtr& object)
{
    std::lock_guard guard(m_lock);
    m_correlationObjects[studyInstanceUid] = object;
}

// Erasing a uid that has no entry does nothing.
void Global_C::RemoveCorrelationObject(const std::string& studyInstanceUid)
{
    std::lock_guard guard(m_lock);
    m_correlationObjects.erase(studyInstanceUid);
}
