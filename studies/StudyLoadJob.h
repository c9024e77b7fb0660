#pragma once
// The load job the study loader runs for each study: it brings the study's stored objects into
// the study model and, once they are in, completes the study with its associated objects. The
// subsystem that reads those objects implements it and registers how a job is made at start-up;
// without a registration the loader has no job and loads nothing.
#include "core/events/intrusive_ptr.h"
#include "dicom/StudiesSource.h"

#include <functional>
#include <memory>

class CEventHandler;
class IMainFrame;
class Study_C;

class IStudyLoadJob {
public:
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using Maker = std::function<std::unique_ptr<IStudyLoadJob>(StudyPtr study)>;

    virtual ~IStudyLoadJob() = default;

    // Brings the objects the local store holds for the study and the model lacks into the model.
    // False only when their load failed; true also when the progress says not to go on.
    // `mainFrame` may be null; `source` (may be null) is where the study is loaded from.
    virtual bool LoadFromLocalStore(IMainFrame* mainFrame, CEventHandler& progress,
                                    std::shared_ptr<zodcm::StudiesSource> source) = 0;
    // Completes the study after its load: what the store added meanwhile, the study's post-load
    // passes and its associated objects. Ends at once when the progress says not to go on.
    virtual void FinishLoad(IMainFrame* mainFrame, CEventHandler& progress,
                            std::shared_ptr<zodcm::StudiesSource> source) = 0;

    // Installs how jobs are made (null removes it).
    static void RegisterMaker(Maker maker);
    // A job for the study; null without a registered maker.
    static std::unique_ptr<IStudyLoadJob> Make(StudyPtr study);
};
