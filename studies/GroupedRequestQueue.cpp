#include "studies/GroupedRequestQueue.h"

#include "objectmodel/Image.h"
#include "studies/CDICOMServices.h"
#include "studies/MemberSortKey.h"
#include "studies/OnDemandPriority.h"
#include "studies/RemoteObjectFetch.h"
#include "studies/WholeObjectRead.h"

#include <algorithm>
#include <string>
#include <vector>

namespace OnDemandLoad::Grouped::detail {
namespace {

using LocalStudies::OnDemandLoadStatus;

template <class Member>
void SortMembers(std::vector<utility::intrusive_ptr<Member>>& members)
{
    std::vector<std::pair<OnDemandLoad::detail::MemberSortKey, utility::intrusive_ptr<Member>>> keyed;
    keyed.reserve(members.size());
    for (utility::intrusive_ptr<Member>& member : members)
        keyed.emplace_back(OnDemandLoad::detail::MakeMemberSortKey(member.get()), std::move(member));
    std::sort(keyed.begin(), keyed.end(), [](const auto& left, const auto& right) { return left.first < right.first; });
    members.clear();
    for (auto& [key, member] : keyed)
        members.push_back(std::move(member));
}

constexpr std::int32_t kImageWaiting = 1;

// Whether a member still needs its object read; an object read once for an earlier member
// (the frames of one multi-frame object) is not read again.
bool NeedsRead(const utility::intrusive_ptr<odm::Image>& image)
{
    return image != nullptr && image->GetOnDemandLoadStatus() == kImageWaiting;
}

bool NeedsRead(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (object == nullptr)
        return false;
    const OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
    return status != OnDemandLoadStatus::Loaded && status != OnDemandLoadStatus::Replaced;
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ObjectOf(const utility::intrusive_ptr<odm::Image>& image)
{
    return image->GetDicomObject();
}

utility::intrusive_ptr<LocalStudies::IDicomObject> ObjectOf(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    return object;
}

// The objects of the members from `first` on that a device has still to send and that belong
// to the series of the first one's object: one request fetches them together.
template <class Members>
std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> SeriesToFetch(const Members& members, std::size_t first)
{
    std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
    const auto lead = members[first] != nullptr ? ObjectOf(members[first]) : nullptr;
    if (lead == nullptr || !RemoteObjectFetch::AwaitsFetch(*lead))
        return objects;
    const std::string study = lead->GetStudyInstanceUID();
    const std::string series = lead->GetSeriesInstanceUID();
    for (std::size_t index = first; index < members.size(); ++index) {
        if (members[index] == nullptr)
            continue;
        const auto object = ObjectOf(members[index]);
        if (object != nullptr && RemoteObjectFetch::AwaitsFetch(*object) && object->GetSource() == lead->GetSource() &&
            object->GetStudyInstanceUID() == study && object->GetSeriesInstanceUID() == series)
            objects.push_back(object);
    }
    return objects;
}

// Reads the members in member order, counting each handled one in the content's progress; a
// cancel asked of the services ends the run before the next member. The first member a device
// has still to send fetches the rest of its series' members with it.
void RunContent(Content& content, CDICOMServices* services)
{
    std::visit(
        [&](auto& members) {
            for (std::size_t index = 0; index < members.size(); ++index) {
                if (services != nullptr && services->IsCancelled())
                    return;
                const auto& member = members[index];
                if (NeedsRead(member)) {
                    RemoteObjectFetch::Fetch(services, SeriesToFetch(members, index));
                    if (services != nullptr && services->IsCancelled())
                        return;
                    if (const auto object = ObjectOf(member); object != nullptr)
                        OnDemandLoad::detail::ReadWholeObject(*object, services);
                }
                ++content.progress;
            }
        },
        content.members);
}

Json::Value MemberTexts(const Content& content)
{
    Json::Value uids(Json::arrayValue);
    std::visit(
        [&uids](const auto& members) {
            for (const auto& member : members) {
                if constexpr (std::is_same_v<std::decay_t<decltype(members)>, Content::Images>) {
                    const auto object = member != nullptr ? member->GetDicomObject() : nullptr;
                    uids.append(object != nullptr ? object->GetSOPInstanceUID() : std::string());
                } else {
                    uids.append(member != nullptr ? member->GetSOPInstanceUID() : std::string());
                }
            }
        },
        content.members);
    return uids;
}

}

bool RequestQueue::Insert(const Handle& content, std::int32_t priority)
{
    const bool present = std::any_of(m_entries.begin(), m_entries.end(),
                                     [&](const Entry& entry) { return entry.identity == content.get(); });
    if (present)
        return false;
    const auto position = OnDemandLoad::detail::RequestOrderPosition(m_entries, priority,
                                                                     [](const Entry& entry) { return entry.priority; });
    m_entries.insert(position, Entry{content, content.get(), priority});
    return true;
}

bool RequestQueue::Erase(const Content* content)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.identity == content; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

void RequestQueue::DropExpiredHead()
{
    while (!m_entries.empty() && m_entries.front().content.expired())
        m_entries.pop_front();
}

Handle Queue::Add(Content::Images images, CompletionCallback onDone, std::int32_t priority)
{
    SortMembers(images);
    return Enqueue(std::make_shared<Content>(std::move(images), std::move(onDone)), priority);
}

Handle Queue::Add(Content::Objects objects, CompletionCallback onDone, std::int32_t priority)
{
    SortMembers(objects);
    return Enqueue(std::make_shared<Content>(std::move(objects), std::move(onDone)), priority);
}

Handle Queue::Enqueue(Handle content, std::int32_t priority)
{
    m_requests.Insert(content, priority);
    return content;
}

bool Queue::HasWork()
{
    if (!m_current.expired())
        return false;
    m_requests.DropExpiredHead();
    return !m_requests.InPriorityOrder().empty();
}

SteadyTime Queue::RunNext(CDICOMServices* services, std::unique_lock<std::mutex>& lock, HANDLE event)
{
    m_runningEvent = nullptr;
    m_current.reset();
    m_runningServices = nullptr;
    m_requests.DropExpiredHead();
    if (m_requests.InPriorityOrder().empty()) {
        lock.unlock();
        return OnDemandLoad::detail::kNoTime;
    }
    const Handle content = m_requests.InPriorityOrder().front().content.lock();
    m_current = content;
    m_runningEvent = event;
    m_runningServices = services;
    ResetEvent(event);
    lock.unlock();

    RunContent(*content, services);
    const bool cancelPending = services != nullptr && services->IsCancelled();
    m_lastEnd = m_clock();

    lock.lock();
    m_requests.Erase(content.get());
    content->done = true;
    content->cancelled = cancelPending;
    lock.unlock();
    if (content->onDone)
        content->onDone();
    SetEvent(event);

    lock.lock();
    m_runningEvent = nullptr;
    m_current.reset();
    m_runningServices = nullptr;
    lock.unlock();
    return m_lastEnd;
}

HANDLE Queue::Withdraw(const Handle& content)
{
    if (content == nullptr)
        return nullptr;
    if (!m_requests.Erase(content.get())) {
        // A run that has ended may still be calling back: its withdrawal waits for that too.
        return m_current.lock() == content ? m_runningEvent : nullptr;
    }
    if (m_current.expired())
        return nullptr;
    if (m_runningServices != nullptr)
        m_runningServices->CancelNetwork(true, false);
    return m_runningEvent;
}

Json::Value Queue::StatusJson() const
{
    Json::Value status(Json::objectValue);
    Json::Value list(Json::arrayValue);
    for (const RequestQueue::Entry& entry : m_requests.InPriorityOrder()) {
        const Handle content = entry.content.lock();
        if (content == nullptr) {
            list.append("<expired>");
            continue;
        }
        Json::Value element(Json::objectValue);
        element["uids"] = MemberTexts(*content);
        element["progress"] = Json::UInt64(content->progress.load());
        element["priority"] = PriorityToText(entry.priority);
        list.append(element);
    }
    status["list"] = list;
    if (const Handle running = m_current.lock(); running != nullptr) {
        Json::Value current(Json::objectValue);
        current["uids"] = MemberTexts(*running);
        current["progress"] = Json::UInt64(running->progress.load());
        status["current"] = current;
    }
    return status;
}

}
