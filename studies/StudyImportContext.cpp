#include "studies/StudyImportContext.h"

#include "dicom/STUDY.h"
#include "dicom/StoredObjectInterfaces.h"
#include "studies/CDICOMServices.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <map>
#include <mutex>

namespace {

struct ContextMaps {
    std::mutex lock; // the import-context lock
    std::map<std::string, StudyImportContext*> attached;
    std::map<std::string, StudyImportContext*> detached;

    std::map<std::string, StudyImportContext*>& Of(bool isDetached) { return isDetached ? detached : attached; }
};

ContextMaps& Maps()
{
    static ContextMaps* const maps = new ContextMaps();
    return *maps;
}

}

std::size_t StudyImportContexts::Count(bool detached)
{
    ContextMaps& maps = Maps();
    std::lock_guard guard(maps.lock);
    return maps.Of(detached).size();
}

StudyImportContext* CDICOMServices::OpenImportContext(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
                                                      bool studySource, bool detached)
{
    if (!object)
        return nullptr;
    // Read before the lock: it may load the object's data set.
    const std::string uid = object->GetStudyInstanceUID();
    if (uid.empty())
        return nullptr;
    ContextMaps& maps = Maps();
    std::lock_guard guard(maps.lock);
    auto& map = maps.Of(detached);
    if (const auto found = map.find(uid); found != map.end()) {
        found->second->references.fetch_add(1);
        return found->second;
    }
    utility::intrusive_ptr<Study_C> study = OpenStudies().FindStudy(uid);
    bool pendingInsert = false;
    if (!study) {
        STUDY record;
        if (!object->GetStoredStudy(record))
            return nullptr;
        study = Study_C::Create(record, studySource);
        if (!study)
            return nullptr;
        pendingInsert = true;
    }
    auto* context = new StudyImportContext();
    context->study = std::move(study);
    context->studyInstanceUid = uid;
    context->pendingInsert = pendingInsert;
    context->detached = detached;
    map.emplace(uid, context);
    return context;
}

void CDICOMServices::ReleaseImportContext(StudyImportContext* context, bool skip)
{
    if (context == nullptr)
        return;
    ContextMaps& maps = Maps();
    bool insert = false;
    {
        std::lock_guard guard(maps.lock);
        if (!context->detached && !skip && context->pendingInsert) {
            context->pendingInsert = false;
            insert = true;
        }
    }
    // The study enters the open studies with the first object taken into it. The insertion
    // announces the study to its subscribers, some on other threads, so it runs outside the
    // import-context lock; the reference still held keeps the context (and so the study) the
    // one that other imports of the study find meanwhile.
    if (insert)
        OpenStudies().InsertStudy(context->study);
    utility::intrusive_ptr<Study_C> dropped;
    {
        std::lock_guard guard(maps.lock);
        if (context->references.fetch_sub(1) != 1)
            return;
        auto& map = maps.Of(context->detached);
        if (const auto found = map.find(context->studyInstanceUid); found != map.end() && found->second == context)
            map.erase(found);
        if (context->pendingInsert)
            dropped = context->study;
        delete context;
    }
    // A study no object was taken into goes with its last context.
    if (dropped)
        dropped->Clear();
}
