#pragma once
// The public functions of the on-demand loader beside those the object model declares: waits
// over request handles, blocking loads, load on access, association release and shutdown.
#include "objectmodel/OnDemandLoader.h"
#include "studies/ImageRequestQueue.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandPriority.h"

#include <vector>

class CDICOMServices;
class Study_C;

namespace OnDemandLoad {

// Makes the object model's load functions reach the process's loader, which the first request
// builds. Stays valid after Shutdown: a stopped loader answers empty handles.
void RegisterProcessLoader();

// Withdraws the request and, when a worker is calling it back right now, waits for that while
// messages sent to this thread are delivered. Nothing for an empty handle or an unbuilt loader.
void WaitForObject(RequestHandle handle);
// Changes the priority of a queued image request (building the loader when there is none);
// whether the request was found.
bool SetImagePriority(const Image::detail::Task& handle, std::int32_t priority);
// Withdraws the image request (the handle is left empty) and waits while its batch calls back.
// Nothing for an empty handle or an unbuilt loader.
void WaitForImage(Image::detail::Task& handle);
// WaitForImage for each handle.
void WaitForImages(std::vector<Image::detail::Task>& handles);
// Removes the study from both feeders, then drops its image requests that nobody holds any more
// (closing a study).
void WithdrawStudy(Study_C& study);
// Waits until every task running now has ended.
void WaitForRunningTasks();
// The workers release their associations when they next look.
void ReleaseAssociations();
// Stops the feeders, then the loader, for the rest of the process.
void Shutdown();
// Replaces `status` by the loader's status: "objects", "images" and "grouped", the first two
// with their feeder's status as "feeder". Builds the loader and both feeders when needed.
Json::Value& GetStatusJson(Json::Value& status);

// Loads the object and returns once its request's callback has run; at once when the loader
// was stopped or the request is dropped unrun.
void LoadObjectAndWait(utility::intrusive_ptr<LocalStudies::IDicomObject> object, std::int32_t priority);
// The object or its replacement, loaded; null when it is not loaded afterwards.
utility::intrusive_ptr<LocalStudies::IDicomObject> EnsureObjectLoaded(
    utility::intrusive_ptr<LocalStudies::IDicomObject> object, std::int32_t priority);
// Retrieval through given services is not available: the object is marked failed.
bool LoadObjectWithServices(CDICOMServices* services, utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                            void* callerData);

}
