/*
 * Turns each piece of view content into a load status, a progress count and at most one loader
 * request. The list helpers at the top judge a whole image list, while the single-piece elements
 * read one load state through LoadStateOf or the waveform reader. LoadNext takes the same path in
 * each element here: it requests the first piece that is waiting, and otherwise drops the valid
 * flag if the view status is still NotLoaded. The request goes back in a RequestSlot, which the
 * caller must keep to be able to withdraw it. The elements take no lock themselves.
 */
#include "studies/ViewLoadElements.h"

#include "studies/OnDemandLoaderCore.h"
#include "studies/StudyContainers.h"

namespace OnDemandLoad::Queue {
namespace detail {
namespace {

// These numbers are compared with the states that images, stored objects and waveforms report, so
// they must match the loader's values. The Loadables template repeats the first two, and both
// places must agree.
constexpr std::int32_t kLoaded = 0;
constexpr std::int32_t kWaiting = 1;
constexpr std::int32_t kFailed = 3;

// A grouped request over the whole list, in list order.
RequestSlot LoadList(const LoaderAccess& loader, const odm::ImageList_C& list, const CompletionCallback& callback,
                     std::int32_t priority)
{
    Grouped::detail::Content::Images images(list.begin(), list.end());
    return RequestSlot(loader().LoadGrouped(std::move(images), callback, priority));
}

bool HasWaitingImage(const odm::ImageList_C& list)
{
    // Null entries are passed over, so a list of only null or settled images has nothing to
    // request.
    return std::any_of(list.begin(), list.end(), [](const utility::intrusive_ptr<odm::Image>& image) {
        return image != nullptr && image->GetOnDemandLoadStatus() == kWaiting;
    });
}

bool IsComplete(const odm::ImageList_C& list) { return list.GetLoadState().first; }

// The status of one list: incomplete lists are still loading; a complete one is loaded, or
// failed when an image has no object.
Status ListStatus(const odm::ImageList_C& list, StatusMap map)
{
    if (list.empty())
        return Status::Void;
    const auto [complete, failed] = list.GetLoadState();
    // An incomplete list is NotLoaded whatever `map` says, even when none of its images is
    // waiting. The LoadNext methods rely on this to mark such a list for rebuilding.
    if (!complete)
        return Status::NotLoaded;
    // Only state 3 passes as failed; any other value of a complete list is turned into loaded
    // before `map` sees it.
    return map(failed == kFailed ? kFailed : kLoaded);
}

Progress ListProgress(const odm::ImageList_C& list)
{
    const std::uint64_t total = list.size();
    const auto waiting = static_cast<std::uint64_t>(std::count_if(
        list.begin(), list.end(),
        [](const utility::intrusive_ptr<odm::Image>& image) { return LoadStateOf(image) == kWaiting; }));
    // Only waiting images are subtracted, so failed ones count as done: 10 entries with 4 waiting
    // give {6, 10}.
    return {total - waiting, total};
}

}

bool RequestSlot::IsIdle() const
{
    if (const auto* object = std::get_if<RequestHandle>(&m_request))
        return object->task == nullptr;
    if (const auto* grouped = std::get_if<Grouped::detail::Handle>(&m_request))
        return *grouped == nullptr;
    return true;
}

void RequestSlot::WithdrawAndWait(const LoaderAccess& loader)
{
    // The request is moved out first, so the slot already reads as idle while the wait runs. An
    // empty slot matches neither branch below, and the loader accessor is then not called, so no
    // loader is built just to withdraw nothing.
    auto request = std::exchange(m_request, std::monostate());
    if (auto* object = std::get_if<RequestHandle>(&request); object != nullptr && !object->IsEmpty())
        loader().WaitForObject(std::move(*object));
    else if (auto* grouped = std::get_if<Grouped::detail::Handle>(&request); grouped != nullptr && *grouped != nullptr)
        loader().WaitForGrouped(*grouped);
}

RequestHandle LoadObjectOfImage(OnDemandLoad::detail::Loader& loader, const utility::intrusive_ptr<odm::Image>& image,
                                CompletionCallback callback, std::int32_t priority)
{
    // The loader reads objects whole; the request keeps the image it was made for.
    return loader.LoadObjectOfImage(image, std::move(callback), priority);
}

std::int32_t LoadStateOf(const utility::intrusive_ptr<odm::Image>& image)
{
    return image != nullptr ? image->GetOnDemandLoadStatus() : odm::Image::kNoObject;
}

std::int32_t LoadStateOf(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    // A missing object counts as failed rather than waiting, so Loadables neither requests it nor
    // counts it as outstanding.
    return object != nullptr ? static_cast<std::int32_t>(object->GetOnDemandLoadStatus()) : kFailed;
}

utility::intrusive_ptr<odm::Image> ResolveLink(const utility::intrusive_ptr<odm::Image>& image)
{
    // Follows one link only. If the image reports a link but the linked image is null, the
    // original is kept, so the result is null only for a null argument.
    if (image != nullptr && image->HasLinkedImage()) {
        if (utility::intrusive_ptr<odm::Image> linked = image->GetLinkedImage(); linked != nullptr)
            return linked;
    }
    return image;
}

}

namespace Elements {

using detail::kWaiting;

// ------------------------------------------------------------------ Slice

Status Slice::GetStatus(StatusMap map)
{
    return m_image == nullptr ? Status::Void : map(detail::LoadStateOf(m_image));
}

RequestSlot Slice::LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority)
{
    // An image that has loaded or failed issues nothing, so a failed load is not requested again
    // by the completion that follows it.
    if (m_image != nullptr && detail::LoadStateOf(m_image) == kWaiting)
        return RequestSlot(detail::LoadObjectOfImage(loader(), m_image, callback, priority));
    if (GetStatus(detail::ToViewStatus) == Status::NotLoaded)
        m_valid = false;
    return {};
}

Progress Slice::GetProgress()
{
    if (m_image == nullptr)
        return {0, 0};
    // A failed image also gives {1, 1}: progress measures what is settled, not what succeeded.
    return {detail::LoadStateOf(m_image) != kWaiting ? 1 : 0, 1};
}

void Slice::Clear()
{
    m_image = nullptr;
    m_valid = false;
}

void Slice::Set(utility::intrusive_ptr<odm::Image> image)
{
    m_image = std::move(image);
    // The element becomes valid even for a null image: an empty slice can be up to date, with
    // status Void and progress {0, 0}.
    m_valid = true;
}

// ------------------------------------------------------------------ Waveform

Status Waveform::GetStatus(StatusMap map)
{
    return m_waveform == nullptr ? Status::Void : map(m_reader.GetOnDemandLoadStatus(*m_waveform));
}

RequestSlot Waveform::LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority)
{
    // The state comes from the reader and not from the object, because a waveform without an
    // object may still have a replacement waveform.
    if (m_waveform != nullptr && m_reader.GetOnDemandLoadStatus(*m_waveform) == kWaiting) {
        // Without a stored object there is nothing to hand to the loader, so a waiting waveform
        // falls through to the status check below and may lose its valid flag there.
        if (const auto object = m_waveform->GetDicomObject(); object != nullptr)
            return RequestSlot(loader().LoadObject(object, callback, priority));
    }
    if (GetStatus(detail::ToViewStatus) == Status::NotLoaded)
        m_valid = false;
    return {};
}

Progress Waveform::GetProgress()
{
    if (m_waveform == nullptr)
        return {0, 0};
    return {m_reader.GetOnDemandLoadStatus(*m_waveform) != kWaiting ? 1 : 0, 1};
}

void Waveform::Clear()
{
    m_waveform = nullptr;
    m_valid = false;
}

void Waveform::Set(utility::intrusive_ptr<IWaveform> waveform)
{
    m_waveform = std::move(waveform);
    m_valid = true;
}

// ------------------------------------------------------------------ ImageList

Status ImageList::GetStatus(StatusMap map)
{
    return m_list == nullptr ? Status::Void : detail::ListStatus(*m_list, map);
}

RequestSlot ImageList::LoadNext(const LoaderAccess& loader, const CompletionCallback& callback, std::int32_t priority)
{
    // All three conditions count. An incomplete list without waiting images would otherwise be
    // requested again at each completion; instead ListStatus reports it as NotLoaded and the valid
    // flag is dropped below.
    if (!IsEmpty() && !detail::IsComplete(*m_list) && detail::HasWaitingImage(*m_list))
        return detail::LoadList(loader, *m_list, callback, priority);
    if (GetStatus(detail::ToViewStatus) == Status::NotLoaded)
        m_valid = false;
    return {};
}

Progress ImageList::GetProgress() { return m_list == nullptr ? Progress{0, 0} : detail::ListProgress(*m_list); }

void ImageList::Clear()
{
    m_list = nullptr;
    m_valid = false;
}

void ImageList::Set(utility::intrusive_ptr<odm::ImageList_C> list)
{
    m_list = std::move(list);
    m_valid = true;
}

// ------------------------------------------------------------------ MultiImageLists

Status MultiImageLists::GetStatus(StatusMap map)
{
    Status status = Status::Void;
    // The lists are dereferenced unchecked here and in the methods below, which holds because Add
    // keeps null out of m_lists.
    for (const utility::intrusive_ptr<odm::ImageList_C>& list : m_lists)
        status = detail::Combine(status, detail::ListStatus(*list, map));
    return status;
}

RequestSlot MultiImageLists::LoadNext(const LoaderAccess& loader, const CompletionCallback& callback,
                                      std::int32_t priority)
{
    // Lists are served in the order they were added. With the first list loaded and two more
    // waiting, this call requests the second, and the call made by its completion requests the
    // third.
    for (const utility::intrusive_ptr<odm::ImageList_C>& list : m_lists) {
        if (!list->empty() && !detail::IsComplete(*list) && detail::HasWaitingImage(*list))
            return detail::LoadList(loader, *list, callback, priority);
    }
    if (GetStatus(detail::ToViewStatus) == Status::NotLoaded)
        m_valid = false;
    return {};
}

Progress MultiImageLists::GetProgress()
{
    Progress sum{0, 0};
    for (const utility::intrusive_ptr<odm::ImageList_C>& list : m_lists)
        sum = detail::Sum(sum, detail::ListProgress(*list));
    return sum;
}

void MultiImageLists::Clear()
{
    m_lists.clear();
    m_valid = false;
}

void MultiImageLists::Add(utility::intrusive_ptr<odm::ImageList_C> list)
{
    // A null list leaves the valid flag alone too, so adding only nulls does not make a cleared
    // element valid.
    if (list == nullptr)
        return;
    m_lists.push_back(std::move(list));
    m_valid = true;
}

// ------------------------------------------------------------------ Loadables

template <>
RequestSlot ImageLoadables::Request(const LoaderAccess& loader, const utility::intrusive_ptr<odm::Image>& item,
                                    const CompletionCallback& callback, std::int32_t priority)
{
    return RequestSlot(detail::LoadObjectOfImage(loader(), item, callback, priority));
}

template <>
RequestSlot ObjectLoadables::Request(const LoaderAccess& loader,
                                     const utility::intrusive_ptr<LocalStudies::IDicomObject>& item,
                                     const CompletionCallback& callback, std::int32_t priority)
{
    // A stored object goes straight to the loader, while an image takes the image call above. Both
    // specialisations are defined here because calling the loader needs its full type, which the
    // header only forward-declares.
    return RequestSlot(loader().LoadObject(item, callback, priority));
}

}
}
