#pragma once
// The viewer the tree builds, started on an Xvfb screen with a fresh home on a store folder made
// at test time, for the checks of the real program. The folder holds, as media hold them, the
// files in a sub-folder and the DICOMDIR that DCMTK's dcmmkdir wrote over them: pydicom's
// CT_small and MR_small, each a study of its own, and a study of one 200-slice 512 x 512 CT
// series made from CT_small's pixels, on which every slice shows which slice it is.
//
// A test program that uses this names the viewer and the automation client relative to itself
// with QV_VIEWER_PROGRAM and QV_AUTOMATION_TOOL, as tests/TestProgramPaths.h explains.
#include "platform/access/AutomationJson.h"
#include "tests/AutomationToolSession.h"
#include "tests/NullTerminatedTexts.h"
#include "tests/TestProgramPaths.h"
#include "tests/XvfbSmoke.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qvtest {

inline const std::string kPydicomFiles = "/usr/lib/python3/dist-packages/pydicom/data/test_files/";

// The slices of the made series and what each shows. Every slice is CT_small's picture enlarged
// four times, with two black strips at its sides: in the left one a white block whose row gives
// the slice number modulo 20, in the right one a taller block whose row gives the number divided
// by 20. Two grey patches of known values above the picture give the file's window on screen.
struct SlicePhantom {
    static constexpr int kSlices = 200;
    static constexpr int kSize = 512;
    static constexpr int kScale = 4;   // CT_small is 128 x 128
    static constexpr int kStripWidth = 48;
    static constexpr int kUnitsTop = 16;
    static constexpr int kUnitsStep = 24;
    static constexpr int kUnitsHeight = 12;
    static constexpr int kTensTop = 16;
    static constexpr int kTensStep = 48;
    static constexpr int kTensHeight = 24;
    // The patches, in the top band between the strips.
    static constexpr int kPatchRows = 16;
    static constexpr int kBrightPatchLeft = 64;
    static constexpr int kDarkPatchLeft = 384;
    static constexpr int kPatchWidth = 64;
    // Hounsfield values; the stored value is the value + 1024 (CT_small's intercept is -1024).
    static constexpr int kStripValue = -1000;
    static constexpr int kBlockValue = 2000;
    static constexpr int kBrightPatchValue = 41;
    static constexpr int kDarkPatchValue = -58;
    // The file's window. Through the linear window function of width w and centre c,
    // ((x - (c - 0.5)) / (w - 1) + 0.5) * 255, the patches give 128.46 and 65.19 and the
    // strips 0; the values were chosen away from a half so that rounding and truncating agree.
    static constexpr int kWindowCentre = 40;
    static constexpr int kWindowWidth = 400;
    static constexpr int kBrightPatchGrey = 128;
    static constexpr int kDarkPatchGrey = 65;

    static int UnitsRow(int slice) { return kUnitsTop + (slice % 20) * kUnitsStep; }
    static int TensRow(int slice) { return kTensTop + (slice / 20) * kTensStep; }
};

// Where the shown bitmap lies on the screen: its top-left corner and the screen pixels per
// image pixel, from the corners the view's drawing reports in its description.
struct ImagePlace {
    double left = 0;
    double top = 0;
    double scaleX = 0;
    double scaleY = 0;
    // The screen point of the middle of image pixel (x, y).
    POINT At(double x, double y) const
    {
        return {static_cast<int>(std::floor(left + (x + 0.5) * scaleX)),
                static_cast<int>(std::floor(top + (y + 0.5) * scaleY))};
    }
};

inline int Grey(COLORREF colour)
{
    return (GetRValue(colour) + GetGValue(colour) + GetBValue(colour)) / 3;
}

inline bool IsGrey(COLORREF colour)
{
    return GetRValue(colour) == GetGValue(colour) && GetGValue(colour) == GetBValue(colour);
}

// The slice a screenshot shows in the bitmap at `place`: the row of the white block in each
// black strip of the made series (see SlicePhantom); -1 when the blocks cannot be read there.
inline int SliceOnScreen(const Screenshot& shot, const ImagePlace& place, bool inverted = false)
{
    using P = SlicePhantom;
    const auto bright = [&](POINT at) {
        if (at.x < 0 || at.y < 0 || at.x >= shot.width || at.y >= shot.height)
            return -1;
        const int grey = Grey(shot.At(at.x, at.y));
        const int value = inverted ? 255 - grey : grey;
        return value >= 200 ? 1 : value <= 55 ? 0 : -1;
    };
    // Each row is read at five points across its strip, so that a line of the view's corner texts
    // (white ink with a black shadow) lying over part of the strip cannot decide it: a row is lit
    // or dark when at least three of its points agree.
    const auto row = [&](double stripLeft, double y) {
        int lit = 0;
        int dark = 0;
        for (int i = 1; i <= 5; ++i) {
            const int on = bright(place.At(stripLeft + i * P::kStripWidth / 6.0, y));
            lit += on == 1 ? 1 : 0;
            dark += on == 0 ? 1 : 0;
        }
        return lit >= 3 ? 1 : dark >= 3 ? 0 : -1;
    };
    const auto find = [&](int count, int top, int step, int height, double stripLeft) {
        int found = -1;
        for (int k = 0; k < count; ++k) {
            const int on = row(stripLeft, top + k * step + height / 2.0);
            if (on < 0)
                return -2;
            if (on == 1) {
                if (found >= 0)
                    return -2;
                found = k;
            }
        }
        return found;
    };
    const int units = find(20, P::kUnitsTop, P::kUnitsStep, P::kUnitsHeight, 0);
    const int tens = find(10, P::kTensTop, P::kTensStep, P::kTensHeight, P::kSize - P::kStripWidth);
    return units >= 0 && tens >= 0 ? tens * 20 + units : -1;
}

// The UIDs of the store's studies and of the made series' slices.
struct StudyStore {
    std::filesystem::path folder;   // holds DICOMDIR and DATA/
    std::string seriesStudyUID;     // the study of the made series
    std::string seriesUID;
    std::string ctSmallStudyUID;
    std::string mrSmallStudyUID;
    // The SOP instance UID of slice `index` (0 is the first, instance number 1).
    std::string SliceUID(int index) const { return seriesUID + "." + std::to_string(index + 1); }
    // The slice a SOP instance UID names, or -1.
    int SliceOf(const std::string& uid) const
    {
        const std::string prefix = seriesUID + ".";
        if (uid.rfind(prefix, 0) != 0)
            return -1;
        return std::stoi(uid.substr(prefix.size())) - 1;
    }
};

namespace detail {

inline std::string StudyUIDOf(const std::string& file)
{
    DcmFileFormat dicom;
    OFString uid;
    if (dicom.loadFile(file.c_str()).good())
        dicom.getDataset()->findAndGetOFString(DCM_StudyInstanceUID, uid);
    return uid.c_str();
}

// One slice of the made series of `slices` slices, from CT_small's data set `source` (its pixels
// enlarged).
inline bool WriteSlice(DcmFileFormat& source, const std::vector<Sint16>& enlarged, const StudyStore& store, int slice,
                       int slices, const std::filesystem::path& file)
{
    using P = SlicePhantom;
    DcmFileFormat copy(source);
    DcmDataset& data = *copy.getDataset();
    std::vector<Sint16> pixels = enlarged;
    const auto set = [&](int top, int left, int height, int width, int value) {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels[static_cast<std::size_t>(y * P::kSize + x)] = static_cast<Sint16>(value + 1024);
    };
    set(0, 0, P::kSize, P::kStripWidth, P::kStripValue);
    set(0, P::kSize - P::kStripWidth, P::kSize, P::kStripWidth, P::kStripValue);
    set(P::UnitsRow(slice), 0, P::kUnitsHeight, P::kStripWidth, P::kBlockValue);
    set(P::TensRow(slice), P::kSize - P::kStripWidth, P::kTensHeight, P::kStripWidth, P::kBlockValue);
    set(0, P::kBrightPatchLeft, P::kPatchRows, P::kPatchWidth, P::kBrightPatchValue);
    set(0, P::kDarkPatchLeft, P::kPatchRows, P::kPatchWidth, P::kDarkPatchValue);
    const std::string sop = store.SliceUID(slice);
    bool good = data.putAndInsertUint16(DCM_Rows, P::kSize).good() &&
                data.putAndInsertUint16(DCM_Columns, P::kSize).good() &&
                data.putAndInsertUint16Array(DCM_PixelData, reinterpret_cast<const Uint16*>(pixels.data()),
                                             static_cast<unsigned long>(pixels.size()))
                    .good();
    const double spacing = 0.661468 / P::kScale;
    const std::string spacingText = std::to_string(spacing) + "\\" + std::to_string(spacing);
    const double z = -75.7 + slice;
    const std::string position = "-158.135803\\-179.035797\\" + std::to_string(z);
    good = good && data.putAndInsertString(DCM_PixelSpacing, spacingText.c_str()).good() &&
           data.putAndInsertString(DCM_ImagePositionPatient, position.c_str()).good() &&
           data.putAndInsertString(DCM_SliceLocation, std::to_string(z).c_str()).good() &&
           data.putAndInsertString(DCM_SliceThickness, "1").good() &&
           data.putAndInsertString(DCM_SpacingBetweenSlices, "1").good() &&
           data.putAndInsertString(DCM_WindowCenter, std::to_string(P::kWindowCentre).c_str()).good() &&
           data.putAndInsertString(DCM_WindowWidth, std::to_string(P::kWindowWidth).c_str()).good() &&
           data.putAndInsertString(DCM_StudyInstanceUID, store.seriesStudyUID.c_str()).good() &&
           data.putAndInsertString(DCM_StudyID, std::to_string(slices).c_str()).good() &&
           data.putAndInsertString(DCM_StudyDescription, "Stepped slices").good() &&
           data.putAndInsertString(DCM_SeriesInstanceUID, store.seriesUID.c_str()).good() &&
           data.putAndInsertString(DCM_SeriesNumber, "2").good() &&
           data.putAndInsertString(DCM_SeriesDescription, (std::to_string(slices) + " slices").c_str()).good() &&
           data.putAndInsertString(DCM_InstanceNumber, std::to_string(slice + 1).c_str()).good() &&
           data.putAndInsertString(DCM_SOPInstanceUID, sop.c_str()).good() &&
           copy.getMetaInfo()->putAndInsertString(DCM_MediaStorageSOPInstanceUID, sop.c_str()).good();
    // The padding value of the source would hide nothing here, but names a value the slice no
    // longer uses for padding.
    delete data.remove(DCM_PixelPaddingValue);
    const OFCondition saved = good ? copy.saveFile(file.c_str(), EXS_LittleEndianExplicit) : EC_IllegalCall;
    EXPECT_TRUE(saved.good()) << file << ": " << saved.text();
    return saved.good();
}

}

// Makes the store in `folder` (emptied first): DATA/SMALL/CTSMALL and MRSMALL, the slices
// DATA/CT200/IM000 to IM199, and the DICOMDIR over DATA. A failure fails the test; the folder is
// then incomplete. A test that needs a shorter series asks for `slices` of them, from 1 to the
// phantom's 200: DATA/CT20/IM000 to IM019 for 20, the first slices of the full series.
inline StudyStore MakeStudyStore(const std::filesystem::path& folder, int slices = SlicePhantom::kSlices)
{
    namespace fs = std::filesystem;
    using P = SlicePhantom;
    StudyStore store;
    if (slices < 1 || slices > P::kSlices) {
        ADD_FAILURE() << "the phantom shows 1 to " << P::kSlices << " slices, not " << slices;
        return store;
    }
    store.folder = folder;
    // Fixed UIDs below a root of our own: the test reads the slice from its SOP instance UID.
    store.seriesStudyUID = "1.2.826.0.1.3680043.10.1172.1";
    store.seriesUID = store.seriesStudyUID + ".2";
    fs::remove_all(folder);
    fs::create_directories(folder / "DATA" / "SMALL");
    const fs::path series = folder / "DATA" / ("CT" + std::to_string(slices));
    fs::create_directories(series);
    fs::copy_file(kPydicomFiles + "CT_small.dcm", folder / "DATA" / "SMALL" / "CTSMALL");
    fs::copy_file(kPydicomFiles + "MR_small.dcm", folder / "DATA" / "SMALL" / "MRSMALL");
    store.ctSmallStudyUID = detail::StudyUIDOf(kPydicomFiles + "CT_small.dcm");
    store.mrSmallStudyUID = detail::StudyUIDOf(kPydicomFiles + "MR_small.dcm");
    EXPECT_FALSE(store.ctSmallStudyUID.empty());
    EXPECT_FALSE(store.mrSmallStudyUID.empty());

    DcmFileFormat source;
    const OFCondition loaded = source.loadFile((kPydicomFiles + "CT_small.dcm").c_str());
    EXPECT_TRUE(loaded.good()) << loaded.text();
    const Uint16* small = nullptr;
    if (loaded.bad() || source.getDataset()->findAndGetUint16Array(DCM_PixelData, small).bad() || small == nullptr) {
        ADD_FAILURE() << "CT_small.dcm has no pixel data";
        return store;
    }
    std::vector<Sint16> enlarged(static_cast<std::size_t>(P::kSize * P::kSize));
    for (int y = 0; y < P::kSize; ++y)
        for (int x = 0; x < P::kSize; ++x)
            enlarged[static_cast<std::size_t>(y * P::kSize + x)] =
                static_cast<Sint16>(small[(y / P::kScale) * (P::kSize / P::kScale) + x / P::kScale]);
    for (int slice = 0; slice < slices; ++slice) {
        char name[16];
        std::snprintf(name, sizeof name, "IM%03d", slice);
        if (!detail::WriteSlice(source, enlarged, store, slice, slices, series / name))
            return store;
    }
    int status = 0;
    const std::string output = Run("cd '" + folder.string() + "' && dcmmkdir +r -Pgp +I +D DICOMDIR DATA", status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(fs::exists(folder / "DICOMDIR")) << output;
    return store;
}

// The viewer as a process of the test: started with a fresh home (settings, data and runtime
// folders of its own below `home`) and its log written to a file there; ended at the latest
// when the object goes.
class RealViewer {
public:
    explicit RealViewer(std::filesystem::path home) : m_home(std::move(home))
    {
        namespace fs = std::filesystem;
        fs::remove_all(m_home);
        for (const char* folder : {"config", "data", "state", "cache", "runtime"})
            fs::create_directories(m_home / folder);
        ::chmod((m_home / "runtime").c_str(), 0700);
    }
    ~RealViewer() { Kill(); }
    RealViewer(const RealViewer&) = delete;
    RealViewer& operator=(const RealViewer&) = delete;

    // Starts the program beside its English pack with `arguments` after its name, and the log
    // switched on into LogFile().
    void Start(std::vector<std::string> arguments)
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name.rfind("XDG_", 0) != 0)
                environment.push_back(variable);
        }
        environment.push_back("HOME=" + m_home.string());
        environment.push_back("XDG_CONFIG_HOME=" + (m_home / "config").string());
        environment.push_back("XDG_DATA_HOME=" + (m_home / "data").string());
        environment.push_back("XDG_STATE_HOME=" + (m_home / "state").string());
        environment.push_back("XDG_CACHE_HOME=" + (m_home / "cache").string());
        environment.push_back("XDG_RUNTIME_DIR=" + Runtime().string());
        std::vector<std::string> argv{BesideThisProgram(QV_VIEWER_PROGRAM).string(), "/logfile", LogFile().string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        // A client that ended is noticed at its pipe, not by the test's end.
        ::signal(SIGPIPE, SIG_IGN);
        m_process = ::fork();
        ASSERT_GE(m_process, 0);
        if (m_process == 0) {
            // The viewer goes with the test, even when the test is killed; and it starts with the
            // signal dispositions a desktop session gives a program, whatever ran the test.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            std::vector<char*> envp = NullTerminatedTexts(environment);
            std::vector<char*> args = NullTerminatedTexts(argv);
            ::execve(args[0], args.data(), envp.data());
            _exit(127);
        }
    }

    pid_t Process() const { return m_process; }
    const std::filesystem::path& Home() const { return m_home; }
    std::filesystem::path Runtime() const { return m_home / "runtime"; }
    std::filesystem::path LogFile() const { return m_home / "viewer.log"; }

    // What the log holds so far.
    std::string Log() const
    {
        std::ifstream in(LogFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the automation client with `arguments` against the viewer: its first output line and
    // its exit status.
    std::string Client(const std::string& arguments, int& status) const
    {
        const std::string tool = BesideThisProgram(QV_AUTOMATION_TOOL).string();
        // The questions a check asks by the hundred go to one client that stays running.
        if (const auto request = AutomationToolSession::RequestOf(arguments); request && m_process > 0)
            return m_tool.Ask(tool, Runtime().string(), m_process, *request, status);
        std::string output = Run("XDG_RUNTIME_DIR='" + Runtime().string() + "' '" + tool + "' --pid " +
                                     std::to_string(m_process) + " " + arguments,
                                 status);
        if (const auto end = output.find('\n'); end != std::string::npos)
            output.resize(end);
        return output;
    }

    // The client's JSON reply; false, without a failure, when there is none (a window that
    // went meanwhile).
    bool TryAsk(const std::string& arguments, Json::Value& reply) const
    {
        int status = 0;
        const std::string output = Client(arguments, status);
        std::string error;
        return status == 0 && platform::ParseJsonObject(output, reply, error);
    }

    // The client's JSON reply, or null with a failure of the test.
    Json::Value Ask(const std::string& arguments) const
    {
        int status = 0;
        const std::string output = Client(arguments, status);
        Json::Value reply;
        std::string error;
        if (status != 0 || !platform::ParseJsonObject(output, reply, error))
            ADD_FAILURE() << "qvauto " << arguments << ": " << output << error;
        return reply;
    }

    // The reply to a frame command of the automation channel, as the client prints it.
    std::string Command(std::uint64_t frame, const std::string& command, const std::string& args) const
    {
        int status = 0;
        return Client("json " + std::to_string(frame) + " '{\"hwnd\":" + std::to_string(frame) + ",\"command\":\"" +
                          command + "\",\"args\":" + args + "}'",
                      status);
    }

    // Waits within the patience for the program to end; its exit status (128 + the signal of a
    // killed one), or -1 when it still runs.
    int WaitForEnd(std::chrono::milliseconds patience = kPatience)
    {
        if (m_process <= 0)
            return m_status;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        int status = 0;
        while (::waitpid(m_process, &status, WNOHANG) != m_process) {
            if (std::chrono::steady_clock::now() >= deadline)
                return -1;
            std::this_thread::sleep_for(10ms);   // a poll for the process, not a timing assumption
        }
        m_process = 0;
        m_tool.Stop();
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

    void Signal(int signal) const
    {
        if (m_process > 0)
            ::kill(m_process, signal);
    }

    void Kill()
    {
        if (m_process <= 0)
            return;
        ::kill(m_process, SIGKILL);
        ::waitpid(m_process, nullptr, 0);
        m_process = 0;
        m_tool.Stop();
    }

private:
    std::filesystem::path m_home;
    pid_t m_process = 0;
    int m_status = -1;
    mutable AutomationToolSession m_tool;
};

// Starts `viewer` on the store with the study `studyUID` opened, as a user would:
// `QuenryVada /localstudies DIR /openstudy UID`.
inline void StartViewerWithStudy(RealViewer& viewer, const StudyStore& store, const std::string& studyUID)
{
    viewer.Start({"/localstudies", store.folder.string(), "/openstudy", studyUID});
}

}
