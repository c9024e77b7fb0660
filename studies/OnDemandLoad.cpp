/*
 * Puts free functions in front of the process-wide loader and its two feeders, and gives the
 * object model an adapter that reaches the same loader. New requests and priority changes go
 * through Instance(), which builds the loader on first use, while waiting, withdrawing and
 * releasing look at IsConstructed() first and do nothing when there is no loader. Blocking access
 * is layered on top: EnsureObjectLoaded calls LoadObjectAndWait for a waiting object and then
 * judges the result by the object's load status.
 */
#include "studies/OnDemandLoad.h"

#include "studies/OnDemandFeeders.h"
#include "studies/OnDemandLoaderCore.h"

namespace OnDemandLoad {
namespace {

using LocalStudies::OnDemandLoadStatus;

class ProcessLoader final : public Loader {
public:
    RequestHandle LoadObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                             CompletionCallback callback, std::int32_t priority) override
    {
        return detail::Loader::Instance().LoadObject(object, std::move(callback), priority);
    }
    utility::intrusive_ptr<LocalStudies::IDicomObject> MakeObjectAvailable(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object, std::int32_t priority) override
    {
        return EnsureObjectLoaded(object, priority);
    }
    void CancelObjectRequest(RequestHandle handle) override { WaitForObject(std::move(handle)); }
};

}

void RegisterProcessLoader() { RegisterLoader(std::make_shared<ProcessLoader>()); }

void WaitForObject(RequestHandle handle)
{
    // The look at IsConstructed() keeps a wait from building a loader, with its worker threads,
    // only to find nothing to withdraw.
    if (handle.IsEmpty() || !detail::Loader::IsConstructed())
        return;
    detail::Loader::Instance().WaitForObject(std::move(handle));
}

bool SetImagePriority(const Image::detail::Task& handle, std::int32_t priority)
{
    return detail::Loader::Instance().SetImagePriority(handle, priority);
}

void WaitForImage(Image::detail::Task& handle)
{
    if (handle.IsEmpty() || !detail::Loader::IsConstructed())
        return;
    detail::Loader::Instance().WaitForImage(handle);
}

void WaitForImages(std::vector<Image::detail::Task>& handles)
{
    if (handles.empty() || !detail::Loader::IsConstructed())
        return;
    detail::Loader::Instance().WaitForImages(handles);
}

void WithdrawStudy(Study_C& study)
{
    // `counted` keeps the study alive through all three steps. The feeders let go of it before the
    // loader purges its requests, so that they do not add new ones behind the purge.
    const utility::intrusive_ptr<Study_C> counted(&study);
    if (detail::ImageFeeder::IsConstructed())
        detail::ImageFeeder::Instance().Remove(counted);
    if (detail::ObjectFeeder::IsConstructed())
        detail::ObjectFeeder::Instance().Remove(counted);
    if (detail::Loader::IsConstructed())
        detail::Loader::Instance().WithdrawStudy(study);
}

void WaitForRunningTasks()
{
    if (detail::Loader::IsConstructed())
        detail::Loader::Instance().WaitForRunningTasks();
}

void ReleaseAssociations()
{
    if (detail::Loader::IsConstructed())
        detail::Loader::Instance().RequestRelease();
}

void Shutdown()
{
    if (detail::ImageFeeder::IsConstructed())
        detail::ImageFeeder::Instance().Stop();
    if (detail::ObjectFeeder::IsConstructed())
        detail::ObjectFeeder::Instance().Stop();
    // Called even when no loader was built: the mark it leaves makes one built later refuse its
    // requests.
    detail::Loader::StopProcessLoader();
}

void LoadObjectAndWait(utility::intrusive_ptr<LocalStudies::IDicomObject> object, std::int32_t priority)
{
    detail::RequestAndWait([&](CompletionCallback done, std::function<void()> dropped) {
        return detail::Loader::Instance().LoadObject(object, std::move(done), priority, std::move(dropped)).task;
    });
}

utility::intrusive_ptr<LocalStudies::IDicomObject> EnsureObjectLoaded(
    utility::intrusive_ptr<LocalStudies::IDicomObject> object, std::int32_t priority)
{
    if (object == nullptr || object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Loaded)
        return object;
    // The status is read again after each step because the blocking load changes it. A waiting
    // object that ends Replaced gives its replacement, if that one is loaded; an object that had
    // already failed is not requested again and gives null.
    if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting)
        LoadObjectAndWait(object, priority);
    if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Replaced)
        object = object->GetReplacement();
    if (object != nullptr && object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Loaded)
        return object;
    return nullptr;
}

bool LoadObjectWithServices(CDICOMServices* /*services*/, utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                            void* /*callerData*/)
{
    if (object != nullptr)
        object->SetOnDemandLoadStatus(OnDemandLoadStatus::Failed);
    return false;
}

}
