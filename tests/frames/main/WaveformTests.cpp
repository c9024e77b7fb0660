// Opening waveforms from the main frame: pydicom's 12-lead ECG, imported into a temporary local
// store (plain or encrypted) and copies of it under other SOP classes, shown in the fake waveform
// working area of the active view's frame or handed to a stand-in viewer script that reports
// its arguments through a pipe.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/window/MessageBox.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/CWaveForm.h"
#include "studies/StudyContainerFactory.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/studies/ImportTestSupport.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using viewfakes::As;
using ObjectPtr = studytest::ObjectPtr;
using WaveformPtr = utility::intrusive_ptr<IWaveform>;

const std::string kRoot = "1.2.826.0.1.3680043.10.543.121.";
const std::string kEcgSample = studytest::kPydicom + "waveform_ecg.dcm";

// What the waveform model gives the import: a waveform that reads when its object's data set does.
class StoredWaveform final : public CWaveForm {
public:
    using CWaveForm::CWaveForm;
    bool Load() override
    {
        const auto object = GetDicomObject();
        return object && object->GetDataset(true);
    }

protected:
    ~StoredWaveform() override = default;
};

// A study's waveforms in the order they arrived.
class HeldWaveforms final : public IWaveformContainer {
public:
    void Clear() override
    {
        std::lock_guard guard(m_lock);
        m_waveforms.clear();
    }
    WaveformList GetWaveFormList(bool) override
    {
        std::lock_guard guard(m_lock);
        return WaveformList(std::vector<WaveformPtr>(m_waveforms));
    }
    WaveformPtr FindWaveForm(const std::string& uid) override
    {
        std::lock_guard guard(m_lock);
        for (const WaveformPtr& waveform : m_waveforms) {
            if (waveform->GetDicomObject()->GetSOPInstanceUID() == uid)
                return waveform;
        }
        return nullptr;
    }
    WaveformPtr MakeWaveForm(const ObjectPtr& object) override { return WaveformPtr(new StoredWaveform(object)); }
    bool AddWaveForm(const WaveformPtr& waveform) override
    {
        std::lock_guard guard(m_lock);
        m_waveforms.push_back(waveform);
        return true;
    }

private:
    std::mutex m_lock;
    std::vector<WaveformPtr> m_waveforms;
};

// An embedded working area of the fake working areas: its kind, its layout index and every
// content it was given (layout index and waveform).
struct EmbeddedArea {
    int kind = 5;
    int layoutIndex = 0;
    std::vector<std::pair<int, WaveformPtr>> shown;
};

// The waveform areas opened, in order.
struct AreaLog {
    std::vector<std::unique_ptr<EmbeddedArea>> opened;
};

class WaveformAreas final : public WorkingAreaStandIn {
public:
    explicit WaveformAreas(AreaLog& log) : m_log(log) {}
    int GetEmbeddedKind(IFrameView& view) override { return As<viewfakes::View>(&view)->embeddedKind; }
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) override { return As<EmbeddedArea>(&area)->kind; }
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area) override { return As<EmbeddedArea>(&area)->layoutIndex; }
    void ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex, const WaveformPtr& waveform) override
    {
        As<EmbeddedArea>(&area)->shown.emplace_back(layoutIndex, waveform);
    }
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner,
                                                     const WaveformPtr& waveform) override
    {
        EmbeddedArea& area = *m_log.opened.emplace_back(std::make_unique<EmbeddedArea>());
        area.shown.emplace_back(0, waveform);
        owner.SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&area));
        return As<CEmbeddedWorkingAreaWnd>(&area);
    }

private:
    AreaLog& m_log;
};

// A main frame without a window whose active view the test chooses.
class WaveformFrame final : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFrameView* activeView = nullptr;
};

// A viewer script that writes the number of its arguments and then each argument, one a line,
// into a pipe; the test reads each start from the pipe instead of waiting a fixed time.
class StandInViewer {
public:
    explicit StandInViewer(const std::filesystem::path& folder)
        : m_script(folder / "stand-in viewer.sh"), m_pipe(folder / "viewer.pipe")
    {
        EXPECT_EQ(::mkfifo(m_pipe.c_str(), 0600), 0);
        // The script opens the pipe for reading and writing, which never waits for a reader: a
        // viewer outliving its test (one that crashed, say) writes into the buffer and ends.
        std::ofstream(m_script) << "#!/bin/sh\nexec 3<>'" << m_pipe.string() << "'\nprintf '%s\\n' \"$#\" \"$@\" >&3\n";
        std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
        // Opened before the viewer starts: the pipe then reports the viewer's end as a hang-up.
        m_read = ::open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_read, 0);
    }
    // A viewer started after the test no longer finds the pipe and writes a plain file instead.
    ~StandInViewer()
    {
        std::error_code ignored;
        std::filesystem::remove(m_pipe, ignored);
        if (m_read >= 0)
            ::close(m_read);
    }
    StandInViewer(const StandInViewer&) = delete;
    StandInViewer& operator=(const StandInViewer&) = delete;

    std::wstring Path() const { return m_script.wstring(); }

    // The lines the viewer wrote when it ran: empty when it wrote nothing within 20 seconds.
    std::vector<std::string> ReadStart() const
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait{m_read, POLLIN, 0};
            if (::poll(&wait, 1, 1000) <= 0)
                continue;
            char buffer[4096];
            const ssize_t count = ::read(m_read, buffer, sizeof buffer);
            if (count > 0) {
                text.append(buffer, static_cast<std::size_t>(count));
                continue;
            }
            if (count == 0)
                break; // the viewer closed the pipe
        }
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

private:
    std::filesystem::path m_script;
    std::filesystem::path m_pipe;
    int m_read = -1;
};

// Stores the two viewer settings (nothing: the value is removed) and lets the getters read them again.
void StoreViewers(const std::optional<std::wstring>& ecg, const std::optional<std::wstring>& hemodynamic)
{
    const std::pair<const wchar_t*, const std::optional<std::wstring>*> values[] = {
        {L"ExternalECGViewer", &ecg}, {L"ExternalHDViewer", &hemodynamic}};
    for (const auto& [entry, value] : values) {
        if (value->has_value())
            EXPECT_TRUE(Profile::WriteRegistryString(L"Settings", entry, (*value)->c_str()));
        else
            Profile::DeleteRegistryValue(L"Settings", entry);
    }
    Settings::ResetCache();
}

std::vector<std::wstring> MessageTexts()
{
    std::vector<std::wstring> texts;
    for (const platform::MessageBoxCall& call : platform::RecordedMessageBoxCalls()) {
        EXPECT_EQ(call.style & MB_ICONMASK, MB_ICONERROR) << "an error box";
        texts.push_back(call.text);
    }
    return texts;
}

class MainFrameWaveforms : public importtest::ImportFixture {
protected:
    MainFrameWaveforms()
    {
        StudyContainerFactory factory;
        factory.waveforms = [](Study_C&) { return std::make_unique<HeldWaveforms>(); };
        StudyContainerFactory::Register(std::move(factory));
        SetWorkingAreaServices(std::make_unique<WaveformAreas>(areas));
        pane.views = viewfakes::Cells({&mainView});
        mainView.pane = &pane;
        areaView.pane = &areaPane;
        areaView.embeddedKind = 5;
        areaPane.views = viewfakes::Cells({&areaView});
        frame.emplace();
        SetOwner(&*frame);
        frame->activeView = As<IFrameView>(&mainView);
        platform::ClearRecordedMessageBoxCalls();
        StoreViewers(std::nullopt, std::nullopt);
    }
    ~MainFrameWaveforms() override
    {
        frame.reset();
        StoreViewers(std::nullopt, std::nullopt);
        platform::ClearRecordedMessageBoxCalls();
        StudyContainerFactory::Register({});
        OpenStudies().RemoveAllStudies();
    }

    // pydicom's ECG written again under its own SOP instance UID and the SOP class, filed in the
    // store (encrypted when asked); null when a step failed.
    ObjectPtr StoreEcgCopy(const std::string& sopUid, const std::string& sopClass = UID_TwelveLeadECGWaveformStorage,
                           bool encrypt = false)
    {
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile(kEcgSample.c_str()).good());
        DcmDataset& data = *file.getDataset();
        data.putAndInsertString(DCM_SOPClassUID, sopClass.c_str());
        data.putAndInsertString(DCM_SOPInstanceUID, sopUid.c_str());
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPClassUID, sopClass.c_str());
        file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sopUid.c_str());
        const std::string path = raw.File(sopUid + ".dcm");
        EXPECT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
        const auto object = raw.Add(path, encrypt);
        return object ? ObjectPtr(object.get()) : nullptr;
    }

    // The object imported as a requested object of its study: the waveform its open study holds
    // for it, or null.
    static WaveformPtr Import(const ObjectPtr& object)
    {
        if (!object)
            return nullptr;
        const std::string studyUid = object->GetStudyInstanceUID();
        RequestedSeries::Instance().Register(studyUid, nullptr);
        CDICOMServices services(nullptr, nullptr);
        EXPECT_TRUE(services.ImportObject(object, false, false));
        RequestedSeries::Instance().Unregister(studyUid, nullptr);
        const studytest::StudyPtr study = OpenStudies().FindStudy(studyUid);
        return study ? study->GetWaveforms().FindWaveForm(object->GetSOPInstanceUID()) : nullptr;
    }

    // pydicom's ECG itself, stored (encrypted when asked) and imported.
    WaveformPtr ImportEcg(bool encrypt = false)
    {
        const auto object = raw.Add(kEcgSample, encrypt);
        EXPECT_TRUE(object);
        return Import(object ? ObjectPtr(object.get()) : nullptr);
    }

    // What the waveform areas showed: per area opened, the waveforms in order.
    std::vector<std::vector<WaveformPtr>> Shown() const
    {
        std::vector<std::vector<WaveformPtr>> shown;
        for (const auto& area : areas.opened) {
            auto& waveforms = shown.emplace_back();
            for (const auto& [index, waveform] : area->shown)
                waveforms.push_back(waveform);
        }
        return shown;
    }

    viewfakes::FakeServices fakes;
    AreaLog areas;
    // The owner every pane's frame answers (none: no owner).
    void SetOwner(CEmbeddedWorkingAreaGenericOwner* owner)
    {
        pane.owner = owner;
        areaPane.owner = owner;
    }

    viewfakes::FakePane pane, areaPane;
    viewfakes::View mainView, areaView;
    std::optional<WaveformFrame> frame;
};

using AreaContents = std::vector<std::vector<WaveformPtr>>;

TEST_F(MainFrameWaveforms, TheConfiguredECGViewerStartsOnceWithTheFileAsItsOnlyArgument)
{
    const WaveformPtr ecg = ImportEcg();
    ASSERT_TRUE(ecg);
    ASSERT_EQ(ecg->GetDicomObject()->GetSOPClassUID(), UID_TwelveLeadECGWaveformStorage);
    std::filesystem::path file;
    ASSERT_TRUE(ecg->GetDicomObject()->GetFilePath(file));
    StandInViewer viewer(raw.File(""));
    StoreViewers(viewer.Path(), std::nullopt);

    frame->OpenWaveform(ecg);
    EXPECT_EQ(viewer.ReadStart(), (std::vector<std::string>{"1", file.string()}));
    EXPECT_TRUE(areas.opened.empty()) << "nothing opens inside";
    EXPECT_TRUE(MessageTexts().empty());
}

TEST_F(MainFrameWaveforms, WithoutItsViewerOrStoredEncryptedTheECGOpensInside)
{
    const WaveformPtr plain = ImportEcg();
    ASSERT_TRUE(plain);
    const WaveformPtr encrypted = Import(StoreEcgCopy(kRoot + "1", UID_TwelveLeadECGWaveformStorage, true));
    ASSERT_TRUE(encrypted);
    ASSERT_TRUE(encrypted->GetDicomObject()->HasEncryptionKey());
    // Its class still reads, so only the encryption keeps it from the configured viewer.
    ASSERT_EQ(encrypted->GetDicomObject()->GetSOPClassUID(), UID_TwelveLeadECGWaveformStorage);
    StandInViewer viewer(raw.File(""));
    struct Case {
        const char* what;
        std::optional<std::wstring> ecg;
        std::optional<std::wstring> hemodynamic;
        WaveformPtr waveform;
    };
    const Case cases[] = {
        {"only the other recordings' viewer set", std::nullopt, viewer.Path(), plain},
        {"the marker of no viewer", L"<>", viewer.Path(), plain},
        {"stored encrypted, the viewer set", viewer.Path(), viewer.Path(), encrypted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreViewers(c.ecg, c.hemodynamic);
        areas.opened.clear();
        frame->SetEmbeddedWorkingArea(nullptr);
        frame->OpenWaveform(c.waveform);
        EXPECT_EQ(Shown(), (AreaContents{{c.waveform}}));
        EXPECT_TRUE(MessageTexts().empty());
    }
}

TEST_F(MainFrameWaveforms, AViewerThatCannotStartIsReportedAndNothingOpens)
{
    const WaveformPtr ecg = ImportEcg();
    ASSERT_TRUE(ecg);
    StandInViewer viewer(raw.File(""));
    const std::wstring missing = std::filesystem::path(raw.File("no such folder/viewer")).wstring();
    // The setting names the program alone: arguments after it make a name no program has.
    const std::wstring withArgument = viewer.Path() + L" --flag";
    for (const std::wstring& setting : {missing, withArgument}) {
        SCOPED_TRACE(testing::PrintToString(setting));
        platform::ClearRecordedMessageBoxCalls();
        StoreViewers(setting, std::nullopt);
        frame->OpenWaveform(ecg);
        EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{L"Could not start '" + setting + L"'"});
        EXPECT_TRUE(areas.opened.empty());
    }
}

TEST_F(MainFrameWaveforms, TheSOPClassChoosesTheViewerSetting)
{
    const std::wstring ecgViewer = std::filesystem::path(raw.File("missing/ecg viewer")).wstring();
    const std::wstring otherViewer = std::filesystem::path(raw.File("missing/other viewer")).wstring();
    StoreViewers(ecgViewer, otherViewer);
    struct Case {
        const char* sopClass;
        const std::wstring* viewer; // null: shown inside
    };
    const Case cases[] = {
        {UID_TwelveLeadECGWaveformStorage, &ecgViewer},
        {UID_GeneralECGWaveformStorage, &ecgViewer},
        {UID_AmbulatoryECGWaveformStorage, &ecgViewer},
        {UID_HemodynamicWaveformStorage, &otherViewer},
        {UID_CardiacElectrophysiologyWaveformStorage, &otherViewer},
        {UID_ArterialPulseWaveformStorage, &otherViewer},
        {UID_RespiratoryWaveformStorage, &otherViewer},
        // Waveforms the table does not name stay inside.
        {"1.2.840.10008.5.1.4.1.1.9.1.4", nullptr},
        {UID_MultichannelRespiratoryWaveformStorage, nullptr},
        {UID_BasicVoiceAudioWaveformStorage, nullptr},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sopClass);
        const ObjectPtr object = StoreEcgCopy(kRoot + "2." + std::to_string(++number), c.sopClass);
        ASSERT_TRUE(object);
        const WaveformPtr waveform(new StoredWaveform(object));
        platform::ClearRecordedMessageBoxCalls();
        areas.opened.clear();
        frame->SetEmbeddedWorkingArea(nullptr);
        frame->OpenWaveform(waveform);
        if (c.viewer != nullptr) {
            EXPECT_EQ(MessageTexts(), std::vector<std::wstring>{L"Could not start '" + *c.viewer + L"'"});
            EXPECT_TRUE(areas.opened.empty());
        } else {
            EXPECT_TRUE(MessageTexts().empty());
            EXPECT_EQ(Shown(), (AreaContents{{waveform}}));
        }
    }
    // An object whose data set cannot be read has no SOP class: it opens inside.
    const WaveformPtr unreadable(new StoredWaveform(ObjectPtr(new LocalStudies::DicomObject(raw.GetStore()))));
    platform::ClearRecordedMessageBoxCalls();
    areas.opened.clear();
    frame->OpenWaveform(unreadable);
    EXPECT_TRUE(MessageTexts().empty());
    EXPECT_EQ(Shown(), (AreaContents{{unreadable}}));
}

TEST_F(MainFrameWaveforms, ASecondWaveformDroppedIntoTheOpenWaveformAreaIsShownThere)
{
    const WaveformPtr first = ImportEcg();
    const WaveformPtr second = Import(StoreEcgCopy(kRoot + "3"));
    ASSERT_TRUE(first && second);
    frame->OpenWaveform(first);
    ASSERT_EQ(Shown(), (AreaContents{{first}}));
    EmbeddedArea& area = *areas.opened.front();
    area.layoutIndex = 0;

    // The active view lies in the waveform area now: the area shows the new content itself.
    frame->activeView = As<IFrameView>(&areaView);
    frame->OpenWaveform(second);
    ASSERT_EQ(areas.opened.size(), 1u) << "one area";
    EXPECT_EQ(area.shown, (std::vector<std::pair<int, WaveformPtr>>{{0, first}, {0, second}}));

    // In any other embedded area, or in the owner's own working area, a waveform area opens.
    struct Case {
        const char* what;
        int viewArea;    // the embedded kind around the active view (0: none)
        int currentArea; // the kind of the owner's current embedded area
    };
    const Case cases[] = {
        {"the active view in an orthogonal MPR area", 1, 1},
        {"the active view in the owner's working area", 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        areas.opened.clear();
        EmbeddedArea current;
        current.kind = c.currentArea;
        frame->SetEmbeddedWorkingArea(As<CEmbeddedWorkingAreaWnd>(&current));
        areaView.embeddedKind = c.viewArea;
        frame->OpenWaveform(second);
        EXPECT_EQ(Shown(), (AreaContents{{second}}));
        EXPECT_TRUE(current.shown.empty());
    }
    frame->SetEmbeddedWorkingArea(nullptr);
}

TEST_F(MainFrameWaveforms, WithoutAWaveformTheFirstOfTheOpenStudiesOpens)
{
    frame->OpenWaveform(nullptr);
    EXPECT_TRUE(areas.opened.empty()) << "no open study has a waveform";

    const WaveformPtr first = ImportEcg();
    ASSERT_TRUE(first);
    // A second study with a waveform of its own comes after it.
    DcmFileFormat file;
    ASSERT_TRUE(file.loadFile(kEcgSample.c_str()).good());
    const std::string studyUid = kRoot + "4";
    file.getDataset()->putAndInsertString(DCM_StudyInstanceUID, studyUid.c_str());
    file.getDataset()->putAndInsertString(DCM_SOPInstanceUID, (studyUid + ".1").c_str());
    file.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, (studyUid + ".1").c_str());
    const std::string path = raw.File("other study.dcm");
    ASSERT_TRUE(file.saveFile(path.c_str(), EXS_LittleEndianExplicit).good());
    const auto stored = raw.Add(path);
    ASSERT_TRUE(stored);
    ASSERT_TRUE(Import(ObjectPtr(stored.get())));

    frame->OpenWaveform(nullptr);
    EXPECT_EQ(Shown(), (AreaContents{{first}}));
}

TEST_F(MainFrameWaveforms, WithoutAnActiveViewOrAnOwnerNothingHappens)
{
    const WaveformPtr ecg = ImportEcg();
    ASSERT_TRUE(ecg);
    const std::wstring missing = std::filesystem::path(raw.File("missing/viewer")).wstring();
    StoreViewers(missing, std::nullopt);
    frame->activeView = nullptr;
    frame->OpenWaveform(ecg);
    frame->activeView = As<IFrameView>(&mainView);
    SetOwner(nullptr);
    frame->OpenWaveform(ecg);
    mainView.pane = nullptr;
    SetOwner(&*frame);
    frame->OpenWaveform(ecg);
    EXPECT_TRUE(areas.opened.empty());
    EXPECT_TRUE(MessageTexts().empty()) << "no viewer was started either";
}

}
