#pragma once
// The scene of the projection job's tests: the CT fixture and small phantoms filed through the
// import, a frame window of the main kind that takes the job's two messages the way the main
// frame does and records them (copying the 36 results out while the job is held at its
// hand-over), and a projection stored earlier, made with DCMTK as the program records one.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMIPCreateInfo.h"
#include "frames/main/MainFrameMessages.h"
#include "frames/neighbours/SectionViews.h"
#include "mpr/SectionsAndProjectionsRegistration.h"
#include "mpr/projection/CCalcMIP.h"
#include "mpr/projection/CSimpleMIP.h"
#include "platform/mfc/core/CWinApp.h"
#include "studies/CDICOMServices.h"
#include "studies/Study_C.h"
#include "platform/display/DisplayHeadless.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "tests/mpr/SectionScene.h"
#include "tests/mpr/projection/EnhancedCtMaker.h"
#include "views/services/ViewsRegistration.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>
#include <dcmtk/dcmdata/dcuid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

namespace mprtest {

// What the frame saw of one job.
struct JobRecord {
    std::vector<LPARAM> messages;                          // lParam of each WM_USER + 24, in order
    std::vector<bool> liveAtMessage;                       // whether the job named by each message was alive
    CMIPInfo info;                                         // at the hand-over
    std::vector<std::vector<std::uint16_t>> frames;        // the 72 frames, as 16-bit samples
    utility::intrusive_ptr<odm::SeriesBase_C> shownSeries; // what lParam 1 asked to show
    std::int64_t lineBufferBytes = 0;                      // of each task
    std::size_t longestLineBytes = 0;                      // the longest line any accumulator makes of a slice
    int handOversTaken = 0;                                // messages whose hand-over the frame took
};

// A frame window of the main kind: the job's messages go to the section views' services, as the
// main frame sends them.
class ProjectionFrame final : public CGenericFrameWnd {
public:
    ProjectionFrame() : CGenericFrameWnd(0, 0) {}
    int GetFrameKind() const override { return frames::kMainFrameKind; }

    JobRecord record;
    // Set: a finished job's result is stored as the main frame stores it, through the section
    // views' services, and only its parameters are recorded.
    bool storeResult = false;
    // The panes a test arranges, the first one active; none: the frame's own.
    std::vector<IFramePane*> panes;

    IFramePane* GetActivePane() override { return panes.empty() ? CGenericFrameWnd::GetActivePane() : panes.front(); }
    void GetPanes(std::vector<IFramePane*>& out) override
    {
        if (panes.empty())
            CGenericFrameWnd::GetPanes(out);
        else
            out = panes;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != frames::WM_ROTATING_PROJECTION)
            return CGenericFrameWnd::WindowProc(message, wParam, lParam);
        auto* job = reinterpret_cast<CWorkerThread*>(wParam);
        record.messages.push_back(lParam);
        record.liveAtMessage.push_back(CSimpleMIP::IsLiveJob(job));
        // The result is copied while the job is held at its hand-over, as the frame stores it.
        if (lParam == 0 && storeResult) {
            // The job waits for its event: its parameters hold still.
            if (CSimpleMIP::IsLiveJob(job))
                if (const auto* mip = dynamic_cast<const CSimpleMIP*>(job))
                    record.info = mip->GetInfo();
            GetSectionViewServices().FinishProjectionJob(*job);
            ++record.handOversTaken;
        } else if (lParam == 0)
            record.handOversTaken +=
                CSimpleMIP::FinishHandOver(job, [this](CSimpleMIP& mip) { CopyResult(mip); }) ? 1 : 0;
        else
            record.shownSeries = GetSectionViewServices().GetProjectionJobSeries(*job);
        return 0;
    }

private:
    void CopyResult(CSimpleMIP& job)
    {
        record.info = job.GetInfo();
        record.lineBufferBytes = job.GetLineBufferSize();
        record.longestLineBytes = 0;
        for (CEmptyMIP* accumulator : job.GetAccumulators()) {
            const int bytes = accumulator->GetBytesPerSample();
            const std::size_t samples =
                bytes == 2 ? static_cast<CCalcMIP<unsigned short>*>(accumulator)->GetLineBufferSamples()
                           : static_cast<CCalcMIP<unsigned char>*>(accumulator)->GetLineBufferSamples();
            record.longestLineBytes = std::max(record.longestLineBytes, samples * static_cast<std::size_t>(bytes));
        }
        record.frames.clear();
        for (const ResultMirror mirror : {ResultMirror::No, ResultMirror::Yes}) {
            for (CEmptyMIP* accumulator : job.GetAccumulators()) {
                const std::size_t samples = static_cast<std::size_t>(accumulator->GetWidth()) *
                                            static_cast<std::size_t>(accumulator->GetHeight());
                std::vector<std::uint16_t> frame(samples);
                if (accumulator->GetBytesPerSample() == 2) {
                    EXPECT_TRUE(accumulator->CopyResult(frame.data(), mirror));
                } else {
                    std::vector<std::uint8_t> bytes(samples);
                    EXPECT_TRUE(accumulator->CopyResult(bytes.data(), mirror));
                    frame.assign(bytes.begin(), bytes.end());
                }
                record.frames.push_back(std::move(frame));
            }
        }
    }
};

// One phantom slice: 16-bit unsigned samples, every one `background` but the bright voxel.
struct PhantomSpec {
    std::string modality = "MR";
    int columns = 16;
    int rows = 16;
    int slices = 4;
    double columnSpacing = 1.0; // mm between neighbouring columns
    double rowSpacing = 1.0;    // mm between neighbouring rows
    double sliceGap = 2.0;
    std::uint16_t background = 10;
    std::uint16_t bright = 1000;
    int brightColumn = 3;
    int brightRow = 5;
    // The one slice that holds the bright voxel; -1: every slice holds it.
    int brightSlice = -1;
    // Instead of one image per slice: one object holding a frame per slice, with this Spacing
    // Between Slices (negative: none recorded).
    bool multiFrame = false;
    double frameSpacing = -1.0;
    // One byte a sample (values up to 255) instead of two.
    bool eightBit = false;
};

class ProjectionJobScene : public EnhancedCtMaker<SectionScene> {
protected:
    ProjectionJobScene() : m_application(L"Projection Job Tests")
    {
        views::RegisterViews();
        mpr::RegisterSectionsAndProjections();
        m_screen = qvtest::UseHeadlessScreen();
    }

    // The frame window, made once the series are in: the import delivers its news of new images
    // to the windows of this thread, which the import's own wait would not serve.
    CGenericFrameWnd& Frame()
    {
        if (::IsWindow(frame.GetSafeHwnd()) == FALSE) {
            EXPECT_TRUE(
                frame.CreateEx(0, AfxRegisterWndClass(0), L"Frame", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr));
            m_application.m_pMainWnd = &frame;
        }
        return frame;
    }
    ~ProjectionJobScene() override
    {
        qvtest::DrainQueue();
        m_application.m_pMainWnd = nullptr;
        // A frame window deletes itself when it goes.
        if (::IsWindow(frame.GetSafeHwnd()) != FALSE)
            frame.DestroyWindow();
        else
            delete &frame;
        SetSectionViewServices(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }

    // The study's finished projections of the series.
    static std::vector<utility::intrusive_ptr<odm::Image>> StoredProjections(const importtest::SeriesPtr& series)
    {
        auto* study = dynamic_cast<Study_C*>(series->GetStudy().get());
        EXPECT_NE(study, nullptr);
        return study != nullptr ? study->GetDerivedImages(series) : std::vector<utility::intrusive_ptr<odm::Image>>{};
    }

    static CMIPCreateInfo RequestFor(const importtest::SeriesPtr& series, std::int32_t mode = 0)
    {
        CMIPCreateInfo info;
        info.startImage = series->GetFirstImage();
        info.volume = odm::SeriesSubset(series, {});
        info.projectionMode = mode;
        return info;
    }

    // The job made through the services, started, its messages served until it ends.
    // `steps`, when given, is the clock the job waits by.
    std::unique_ptr<CWorkerThread> RunJob(const CMIPCreateInfo& info, bool quiet = true,
                                          const std::optional<ProjectionWaitSteps>& steps = std::nullopt)
    {
        std::unique_ptr<CWorkerThread> job = GetSectionViewServices().CreateProjectionJob(Frame(), info, quiet);
        EXPECT_TRUE(job);
        if (!job)
            return job;
        if (steps) {
            auto* mip = dynamic_cast<CSimpleMIP*>(job.get());
            EXPECT_NE(mip, nullptr);
            if (mip != nullptr)
                mip->SetWaitSteps(*steps);
        }
        job->deleteAfterWait = false;
        EXPECT_TRUE(job->StartWork());
        EXPECT_TRUE(qvtest::PumpUntil([&job] { return job->done.load(); }, std::chrono::seconds(60)));
        job->WaitForEnd();
        qvtest::DrainQueue();
        return job;
    }

    // A phantom series filed through the import; its one series.
    importtest::SeriesPtr ImportPhantom(const PhantomSpec& spec, const std::string& studyUid)
    {
        std::vector<std::string> uids;
        const std::string seriesUid = studyUid + ".2";
        const int objects = spec.multiFrame ? 1 : spec.slices;
        const int frames = spec.multiFrame ? spec.slices : 1;
        for (int k = 0; k < objects; ++k) {
            DcmFileFormat file;
            DcmDataset& data = *file.getDataset();
            const std::string sopUid = studyUid + ".3." + std::to_string(k + 1);
            data.putAndInsertString(DCM_SOPClassUID, UID_MRImageStorage);
            data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
            data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
            data.putAndInsertString(DCM_SeriesInstanceUID, seriesUid.c_str());
            data.putAndInsertString(DCM_PatientID, "PROJECTION-PHANTOM");
            data.putAndInsertString(DCM_PatientName, "Phantom^Projection");
            data.putAndInsertString(DCM_Modality, spec.modality.c_str());
            data.putAndInsertString(DCM_SeriesNumber, "1");
            data.putAndInsertString(DCM_InstanceNumber, std::to_string(k + 1).c_str());
            data.putAndInsertString(DCM_ImageOrientationPatient, "1\\0\\0\\0\\1\\0");
            const std::string position = "0\\0\\" + Number(k * spec.sliceGap);
            data.putAndInsertString(DCM_ImagePositionPatient, position.c_str());
            const std::string spacing = Number(spec.rowSpacing) + "\\" + Number(spec.columnSpacing);
            data.putAndInsertString(DCM_PixelSpacing, spacing.c_str());
            data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
            data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
            data.putAndInsertUint16(DCM_Rows, static_cast<Uint16>(spec.rows));
            data.putAndInsertUint16(DCM_Columns, static_cast<Uint16>(spec.columns));
            const Uint16 bits = spec.eightBit ? 8 : 16;
            data.putAndInsertUint16(DCM_BitsAllocated, bits);
            data.putAndInsertUint16(DCM_BitsStored, bits);
            data.putAndInsertUint16(DCM_HighBit, static_cast<Uint16>(bits - 1));
            data.putAndInsertUint16(DCM_PixelRepresentation, 0);
            if (spec.multiFrame) {
                data.putAndInsertString(DCM_NumberOfFrames, std::to_string(frames).c_str());
                if (spec.frameSpacing >= 0.0)
                    data.putAndInsertString(DCM_SpacingBetweenSlices, Number(spec.frameSpacing).c_str());
            }
            const std::size_t frameSamples = static_cast<std::size_t>(spec.columns) * spec.rows;
            std::vector<Uint16> pixels(frameSamples * frames, spec.background);
            for (int f = 0; f < frames; ++f)
                if (spec.brightSlice < 0 || spec.brightSlice == k + f)
                    pixels[f * frameSamples + static_cast<std::size_t>(spec.brightRow) * spec.columns +
                           spec.brightColumn] = spec.bright;
            if (spec.eightBit) {
                const std::vector<Uint8> bytes(pixels.begin(), pixels.end());
                data.putAndInsertUint8Array(DCM_PixelData, bytes.data(), static_cast<unsigned long>(bytes.size()));
            } else {
                data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
            }
            const std::string path = raw.File("phantom-" + std::to_string(k) + ".dcm");
            if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad()) {
                ADD_FAILURE() << "cannot write " << path;
                return nullptr;
            }
            const auto object = Store(path);
            if (!object) {
                ADD_FAILURE() << "the store refused " << path;
                return nullptr;
            }
            uids.push_back(object->GetSOPInstanceUID());
        }
        return LoadOnlySeries(studyUid, uids);
    }

    // A projection of `series` as the program stores one (mode, version 3, optionally a region,
    // the source keys), filed into the series' study; false when a step failed.
    bool ImportStoredProjection(const importtest::SeriesPtr& series, const std::string& studyUid,
                                const std::set<odm::SourceReference>& keys, std::int32_t mode, bool region)
    {
        DcmFileFormat file;
        DcmDataset& data = *file.getDataset();
        const std::string sopUid = studyUid + ".9.1";
        // The class of the program's own projection objects.
        data.putAndInsertString(DCM_SOPClassUID, "1.3.6.1.4.1.32473.1.14");
        data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
        data.putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
        data.putAndInsertString(DCM_SeriesInstanceUID, (studyUid + ".9").c_str());
        data.putAndInsertString(DCM_Modality, series->GetModality().c_str());
        data.putAndInsertString(DCM_SeriesNumber, "90");
        data.putAndInsertString(DCM_InstanceNumber, "1");
        data.putAndInsertString(DCM_NumberOfFrames, "2");
        data.putAndInsertUint16(DCM_SamplesPerPixel, 1);
        data.putAndInsertString(DCM_PhotometricInterpretation, "MONOCHROME2");
        data.putAndInsertUint16(DCM_Rows, 4);
        data.putAndInsertUint16(DCM_Columns, 4);
        data.putAndInsertUint16(DCM_BitsAllocated, 16);
        data.putAndInsertUint16(DCM_BitsStored, 16);
        data.putAndInsertUint16(DCM_HighBit, 15);
        data.putAndInsertUint16(DCM_PixelRepresentation, 0);
        const std::vector<Uint16> pixels(32, 7);
        data.putAndInsertUint16Array(DCM_PixelData, pixels.data(), static_cast<unsigned long>(pixels.size()));
        // The parameters in the program's own private block.
        data.putAndInsertString(DcmTag(0x7EFF, 0x0010, EVR_LO), "ZODTK");
        auto* parameters = new DcmSequenceOfItems(DcmTag(0x7EFF, 0x1021, EVR_SQ));
        const auto addParameter = [parameters](const char* name, const std::string& value) {
            auto* item = new DcmItem;
            item->putAndInsertString(DcmTag(0x7EFF, 0x0010, EVR_LO), "ZODTK");
            item->putAndInsertString(DcmTag(0x7EFF, 0x102E, EVR_LT), name);
            item->putAndInsertString(DcmTag(0x7EFF, 0x1027, EVR_LO), value.c_str());
            parameters->append(item);
        };
        addParameter("MIP MODE", std::to_string(mode));
        addParameter("MIP VERSION", "3");
        if (region)
            addParameter("MIP ROI", "any roi");
        data.insert(parameters, true);
        // The images it was computed from.
        auto* referencedSeries = new DcmItem;
        referencedSeries->putAndInsertString(DCM_SeriesInstanceUID, "1.2.3");
        for (const odm::SourceReference& key : keys) {
            auto* instance = new DcmItem;
            instance->putAndInsertString(DCM_ReferencedSOPClassUID, key.sopClassUid.c_str());
            instance->putAndInsertString(DCM_ReferencedSOPInstanceUID, key.sopInstanceUid.c_str());
            if (key.frame >= 0)
                instance->putAndInsertString(DCM_ReferencedFrameNumber, std::to_string(key.frame).c_str());
            referencedSeries->insertSequenceItem(DCM_ReferencedImageSequence, instance);
        }
        data.insertSequenceItem(DCM_ReferencedSeriesSequence, referencedSeries);
        const std::string path = raw.File("stored-projection.dcm");
        if (file.saveFile(path.c_str(), EXS_LittleEndianExplicit).bad())
            return false;
        const auto object = Store(path);
        if (!object)
            return false;
        // On a thread of its own while this one serves what the import sends to the frame.
        std::atomic<bool> imported{false};
        std::thread import([&] {
            CDICOMServices services(nullptr, nullptr);
            services.LoadStudyObjects(studyUid, {object->GetSOPInstanceUID()}, nullptr);
            imported = true;
        });
        const bool served = qvtest::PumpUntil([&imported] { return imported.load(); }, std::chrono::seconds(30));
        import.join();
        return served;
    }

    ProjectionFrame& frame = *new ProjectionFrame;

private:
    static std::string Number(double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }

    CWinApp m_application;
    std::shared_ptr<platform::DisplayHeadless> m_screen;
};
}
