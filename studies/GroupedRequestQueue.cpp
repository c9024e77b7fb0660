#include "studies/GroupedRequestQueue.h"

#include "objectmodel/Image.h"
#include "studies/CDICOMServices.h"
#include "studies/MemberSortKey.h"
#include "studies/OnDemandPriority.h"

#include <algorithm>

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

void FailObject(LocalStudies::IDicomObject* object)
{
    if (object != nullptr)
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
}

void FailIfWaiting(LocalStudies::IDicomObject* object)
{
    if (object != nullptr && object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting)
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
}

// Nothing is fetched: every member still waiting has failed.
std::size_t RunContent(Content& content)
{
    return std::visit(
        [](auto& members) {
            for (auto& member : members) {
                if constexpr (std::is_same_v<std::decay_t<decltype(members)>, Content::Images>) {
                    // An image still missing pixel data fails through its object.
                    if (member != nullptr && member->GetOnDemandLoadStatus() == kImageWaiting)
                        FailObject(member->GetDicomObject().get());
                } else
                    FailIfWaiting(member.get());
            }
            return members.size();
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

    content->progress += RunContent(*content);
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
    if (content == nullptr || !m_requests.Erase(content.get()))
        return nullptr;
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
