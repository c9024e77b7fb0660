#pragma once
// The rotating projection job: on a worker thread of its own it turns a stack of parallel slices
// into 36 projection directions, 5 degrees apart around the stack's normal (the 36 opposite
// directions are their mirror images), spreading the slices over a work queue, and hands the
// result to the main frame's thread; when the study holds the same projection already it shows
// that one instead. A modal progress window watches it through its worker-thread base.
//
// Lifetime: the frame that asks for a job keeps it until the job's thread has ended. The frame's
// thread reaches a job only by the address in its messages, so every live job is entered in a
// process-wide registry from construction to destruction; a message naming a job that is no
// longer there, or that no longer waits for its hand-over, is ignored.
#include "core/events/intrusive_ptr.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/CMem4B.h"
#include "mpr/projection/COffsetLine.h"
#include "mpr/projection/ProjectionWaitSteps.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"
#include "studies/CWorkerThread.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CEmptyMIP;
class CGenericFrameWnd;
class DcmDataset;
class ProjectionSeriesInfo;
class CMIPCreateInfo;
class CSourceMIP;
class IFramePane;
class IFrameView;

namespace LocalStudies {
class DicomObject;
}

namespace odm {
class Image;
class SeriesBase_C;
}

class CSimpleMIP : public CWorkerThread, public CMem4B {
public:
    // `quiet`: the errors of the job are not shown (the view-level projection).
    CSimpleMIP(CGenericFrameWnd& frame, const CMIPCreateInfo& info, bool quiet);
    ~CSimpleMIP() override;

    // The job's routine on its thread; answers 0.
    std::intptr_t Work() override;
    // The work memory: the pooled blocks, the accumulators, the source and the offset lines.
    void FreeWorkMemory();
    void FreeAll() override { FreeWorkMemory(); }

    // --- What the frame's thread asks of a job named by a message, each through the registry.
    // Sets the hand-over event of a live job that waits for it; false (nothing done) for a job
    // that is gone or waits for nothing. `store` runs first, outside the registry's lock, while
    // the job is held at its hand-over (the job's memory stays valid throughout); the event is
    // set however `store` ends, so that a throwing store does not leave the job waiting.
    static bool FinishHandOver(const CWorkerThread* job, const std::function<void(CSimpleMIP&)>& store = {});
    // Whether a job lives at that address.
    static bool IsLiveJob(const CWorkerThread* job);
    // The view the live job at that address projects for; null when it is gone.
    static IFrameView* GetLiveJobView(const CWorkerThread* job);
    // The earlier projection the live job at that address asks to show, while it asks; null
    // otherwise.
    static utility::intrusive_ptr<odm::Image> GetLiveJobReusedImage(const CWorkerThread* job);

    // --- Storing the result, on the frame's thread while the job is held at its hand-over.
    // The patient, study and series values of the new series from the source study and series;
    // false when the series belongs to no study.
    bool FillSeriesDescription(ProjectionSeriesInfo& info);
    // Stores the 72 frames as one object of a new series of the source study, imports it into
    // the open study and shows it; whether it was stored, imported and found there.
    bool CreateResultSeries(const ProjectionSeriesInfo& info);

    // The clock the job waits by; the real one unless replaced before the job starts.
    void SetWaitSteps(ProjectionWaitSteps steps) { m_waits = std::move(steps); }
    // The offset-line table of slices whose larger dimension is `largerDimension` samples (see
    // COffsetLine.h; defined in COffsetLine.cpp).
    static std::vector<COffsetLine> BuildOffsetLines(std::int32_t largerDimension, std::int32_t steps);

    const CMIPInfo& GetInfo() const { return m_info; }
    // The result, valid while the job is held at its hand-over: 36 accumulators in the order
    // of the directions 0, 5, ..., 175 degrees.
    const std::vector<CEmptyMIP*>& GetAccumulators() const { return m_accumulators; }
    const utility::intrusive_ptr<odm::Image>& GetReusedImage() const { return m_reusedImage; }
    // Bytes of a task's line buffer.
    std::int64_t GetLineBufferSize() const { return m_lineBufferSize; }
    HANDLE GetHandOverEvent() const { return m_handOverEvent; }

private:
    enum class HandOver {
        None,      // not posted
        Posted,    // the message is on its way; the job waits
        Begun,     // the frame's thread is storing the result
        Shown,     // the frame's thread is asked to show the earlier projection
        Abandoned, // the job was cancelled before the frame's thread took it
    };

    // Steps of Work; each false ends the job.
    bool WaitForSeries();
    bool ChooseSource();
    bool LoadImages();
    bool PrepareSource();
    bool FindReusableProjection();
    bool CreateAccumulators();
    bool Project();
    void ChooseDefaultWindow();
    void HandOverResult();
    // The steps of CreateResultSeries (CSimpleMIPResult.cpp).
    bool CreateResultObject(const ProjectionSeriesInfo& info, const std::string& sourceSeriesUid);
    // The data set followed by the frames, filed in the local store; null when a step failed
    // (the object is then closed).
    utility::intrusive_ptr<LocalStudies::DicomObject> WriteResultObject(DcmDataset& dataset);
    // Shows the imported result in the target view (`targetPane` is the pane it had before the
    // import) or, without one, in the selected view of the frame's active pane.
    void ShowResult(odm::Image& image, IFramePane* targetPane);
    bool IsCancelled() const { return cancelRequested.load(); }

    CGenericFrameWnd* m_frame; // The frame that made the job keeps it until its thread ends.
    std::uint8_t m_quiet = 0;
    odm::SeriesSubset m_subset;
    utility::intrusive_ptr<odm::Image> m_currentImage;
    utility::intrusive_ptr<odm::Image> m_reusedImage;
    CMIPInfo m_info;
    std::unique_ptr<CSourceMIP> m_source;
    std::vector<CEmptyMIP*> m_accumulators; // 36 owned, deleted by FreeWorkMemory
    std::vector<COffsetLine> m_offsetLines;
    std::int64_t m_lineBufferSize = 0;
    HANDLE m_handOverEvent = nullptr; // auto-reset, "MIP_event_%p"; closed by the destructor
    // What the job keeps besides, after the members above.
    std::int32_t m_countedSourceImages = 0; // what the progress range counted for the source
    HWND m_frameWindow = nullptr;
    HandOver m_handOver = HandOver::None; // guarded by the registry's lock
    std::atomic<bool> m_projectionFailed{false}; // a task could not project its slice
    ProjectionWaitSteps m_waits = ProcessProjectionWaitSteps();
};
