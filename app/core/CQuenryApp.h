#pragma once
// The application object: the services that the whole program reaches through it (settings
// bindings, profile readers, the image library's settings, visual looks, the cine threads and
// small utilities). The start-up sequence and the shut-down build on these.
#include "app/core/CGuiThread.h"
#include "app/core/CRedrawQueue.h"
#include "app/core/CineThreads.h"
#include "app/core/CommandLine.h"
#include "app/notify/CNotificationManager.h"
#include "core/diagnostics/CVersion.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "platform/mfc/core/CWinAppEx.h"
#include "platform/mfc/core/MessageMap.h"
#include "settings/Profile.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

class C3DView;
class CFrameWnd;
class CMFCToolBar;
class IFrameWindow;
class IMainFrame;
class ProgramReceiver;

// The exit code of a start without a registered main frame.
inline constexpr int kNoMainFrameExitCode = 1;

// Sent to a frame when the application's look changed; the frame applies the new look.
inline constexpr UINT WM_APPLICATION_LOOK_CHANGED = WM_USER + 32;

// The interface thread's redraw queue is the application object itself.
class CQuenryApp : public CWinAppEx,
                   public CRedrawQueue,
                   public Profile::IApplication,
                   public ImageData::GlobalSettingsProvider {
    QV_DECLARE_MESSAGE_MAP()
public:
    // Prepares what must exist before any window: the settings' binding and identity, the
    // shutter factory, entropy, the start-up state word, the memory reserve, the thread's
    // priority, the key ring, the interface font, the message box, the dialog scaler and the
    // cursors. Ends the process (code 0, after an error box) on a screen below 24 bits a pixel.
    CQuenryApp();
    ~CQuenryApp() override;
    CQuenryApp(const CQuenryApp&) = delete;
    CQuenryApp& operator=(const CQuenryApp&) = delete;

    // --- Start-up
    // The program's arguments, the program first; set before InitInstance.
    void SetArguments(std::vector<std::wstring> arguments) { m_arguments = std::move(arguments); }
    // The display host the program runs on, for the log.
    void SetDisplayHostName(std::string name) { m_displayHostName = std::move(name); }
    // The start-up sequence: the notifications, settings, command line, log, image budgets,
    // language, look, the application state and the main frame. Ends the process when the main
    // frame cannot be made.
    BOOL InitInstance() override;
    // Hands the program folder, the colour maps and the application to the settings and the
    // image library, with the settings' caches emptied.
    void InitSettings();
    // Makes the main frame the application's main window and loads it; ends the process with
    // code 0 when the frame cannot be loaded, and with kNoMainFrameExitCode after a message on
    // the error stream and in the log when no main frame is registered.
    bool CreateMainFrame();
    // After the main frame exists: shows it (or enters touch mode), chooses the study to open,
    // starts the storage receiver when a port is set, and posts the command that opens the
    // study. Always true.
    bool CompleteStartup();

    // A click into a view without the focus only gives it the focus.
    bool GetFirstClickFlag() const { return m_firstClick; }
    void SetFirstClickFlag(bool flag) { m_firstClick = flag; }
    // The Study Instance UID the start-up chose to open (empty: none); the main frame takes it.
    const std::string& GetStudyToOpen() const { return m_studyToOpen; }
    void ClearStudyToOpen() { m_studyToOpen.clear(); }
    void SetStudyToOpen(std::string studyInstanceUid) { m_studyToOpen = std::move(studyInstanceUid); }

    // --- Shut-down
    // Releases the application's objects (ShutDown) and ends the process with the exit code
    // WM_QUIT carried; no static destructor or exit handler runs. Never returns.
    [[noreturn]] int ExitInstance() override;
    // The releases in their order: the cine threads, the storage receiver, the application state, the message-box
    // replacement, the frame hooks, the shortcut dispatcher, the external tools, the registered
    // temporary files, the class library's clean-up (whose result it answers), the waiting
    // messages, the GUI threads' receiver and the notification manager.
    int ShutDown();

    // --- Notifications
    // The process's notification manager, made on first use by whichever part of the program
    // needs it first; the application deletes it as the last step of its shut-down.
    CNotificationManager& GetNotificationManager();
    // Sends the code through the manager; answers what the manager's Send answers.
    INT_PTR SendNotification(std::uint32_t code, UINT_PTR first = 0, UINT_PTR second = 0,
                             std::uint32_t asynchronous = 0);
    INT_PTR SendNotification(NotificationCode code, UINT_PTR first = 0, UINT_PTR second = 0,
                             std::uint32_t asynchronous = 0)
    {
        return SendNotification(static_cast<std::uint32_t>(code), first, second, asynchronous);
    }
    // Sends the code through the manager with every delivery queued to the receiver's thread,
    // also to receivers of the calling thread, so none runs before this returns.
    INT_PTR PostNotification(std::uint32_t code, UINT_PTR first = 0, UINT_PTR second = 0);

    // --- The interface thread's loop
    // The program's loop with the application's redraw queue; without a main window it ends at
    // once unless the program was started for automation. Answers ExitInstance's code.
    int Run() override;
    // The program's idle steps, then the class library's.
    BOOL OnIdle(LONG count) override;

    // --- The start-up flags of the command line's first pass: automation start, touch-screen
    // start, logging and network logging.
    const StartupSwitches& GetStartupSwitches() const { return m_startup; }
    void SetStartupSwitches(const StartupSwitches& switches) { m_startup = switches; }

    // The running application object; null when none exists.
    static CQuenryApp* Get();

    // --- The settings store's bindings
    // Registers, once per process, the application as the settings' application, the looks it
    // offers, the frame of the calling thread, the roles of windows and the display scale.
    void BindSettingsStore();
    // "<product name>\<major version>" of the program's version block.
    std::wstring GetProfileName() const override;
    // The version block's file flags hold debug, pre-release or private build.
    bool IsPreReleaseBuild() const override;
    // The settings' place below the user's registry: the application named by its title, the
    // maker's key and the profile name.
    void SetRegistryIdentity();
    // The setting "FlatWindow", read once while the program starts.
    bool IsFlatWindow() const { return m_flatWindow; }

    // --- The workspace: the program keeps no saved layout of bars and panes. Each operation only
    // makes `section` (when given) the workspace section and reports success.
    BOOL LoadState(LPCWSTR section = nullptr, CFrameImpl* frameImpl = nullptr) override;
    BOOL SaveState(LPCWSTR section = nullptr, CFrameImpl* frameImpl = nullptr) override;
    BOOL CleanState(LPCWSTR section = nullptr) override;
    int DoMessageBox(LPCWSTR prompt, UINT type, UINT promptId) override;

    // --- The image library's settings, each read through the settings store
    bool ExtendiGray() override;
    bool AirSuppression(const std::string& modality) override;
    bool SmartInvert(const std::string& modality) override;
    int DefaultShapeVal(const std::string& modality) override;
    std::string TypeGrayScale(const std::string& modality) override;
    int InterpolationMode(const std::string& modality) override;
    bool Supersampling(const std::string& modality) override;
    bool AnatomicBackgroundInDSA() override;

    // --- Profile readers: the settings store's registry, whatever type a value was stored as.
    // A value up to its first zero, or the default (null: empty).
    std::wstring GetProfileStringW(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr) override;
    // A value's bytes; FALSE, with `data` empty, when it cannot be read.
    BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, std::vector<BYTE>& data) override;

    // --- Visual looks: 1 blue, 2 silver, 3 aqua, 4 obsidian, 5 dark
    // The looks offered, in the order the program lists them: 1, 5, 2, 3.
    static std::span<const int> GetAvailableLooks();
    static bool IsLookAvailable(int look);
    // The look's name from the resource module (Blue for unknown numbers).
    static std::wstring GetLookName(int look);
    // The mammography look on a mammography thread, else the application's look.
    static int GetThreadLook();
    // Stores the application's look and tells the main windows of the main, DICOM print and
    // touch-screen threads, each of which applies it.
    void SetApplicationLook(int look);

    // --- Cine threads: made on first use, null once the shut-down began
    ICineThread* GetCineThread();
    ICineDrawThread* GetCineDrawThread();
    // Each does nothing without its thread.
    void PokeCineDrawThread(UINT message, WPARAM wParam, LPARAM lParam);
    void AddCineWindow(CWnd* window);
    void RemoveCineWindow(CWnd* window);
    void RegisterCineView(CImageView* view);
    void UnregisterCineView(CImageView* view);
    void StartCineTimer();
    void StopCineTimerIfIdle();
    // 0 without the thread.
    std::uint64_t GetCineClock();
    // Begins the shut-down of both threads and ends each that exists, once.
    void StopCineThreads();

    // --- Background computations
    // Sets the stop flag of the background computations and stops each registered one; repeated
    // calls stop nothing again. Needs no application object (BackgroundComputations.h).
    static void StopBackgroundComputations();

    // --- Utilities
    // The application's main window as the main frame, or null.
    IMainFrame* GetMainFrame();
    // The application's main window as a frame window, or null.
    IFrameWindow* GetMainGenericFrame();
    // The active view of the calling thread's frame when it is a 3D view, or null.
    static C3DView* GetActive3DView();
    // Has the main frame and the touch-screen frame redraw their working areas.
    void InvalidateWorkingAreas();
    // True: whether studies are open; false: whether the open studies hold a series.
    static bool HasOpenStudies(bool studies);
    static bool HasCurrentStudy();
    // The user's display name, else the login name, else empty.
    static std::wstring GetCurrentUserName();
    // CreateFolderPath's answer; the numbers are the ones its callers have always compared with.
    enum class FolderPathResult : int {
        Exists = 0,       // the folder exists afterwards
        TooLong = 1,      // 261 characters or more; nothing was made
        CreateFailed = 2, // a folder could not be made, or something other than a folder is there
    };
    // Creates the folder with its missing parents. Doubled "/" are collapsed in `path` too.
    [[nodiscard]] static FolderPathResult CreateFolderPath(std::wstring& path);

    // --- Toolbars of the frames
    // Makes the toolbar's window when it has none (a flat bar of `frame` at the top with a
    // gripper, tool tips, fly-by help, dynamic size, borders of 1 and `resourceId` as its
    // control id), then loads toolbar resource `resourceId` into it as the bar's own images,
    // its disabled buttons greyed at 50 %. False when the window cannot be made or the resource
    // does not load.
    static bool CreateToolBar(UINT resourceId, CMFCToolBar& toolbar, CFrameWnd& frame);

    // --- Interface language
    // On the first start (no "Language" yet) asks for the language; ends the process with exit
    // code 0 when the user cancels.
    void ChooseLanguage();
    // Loads the chosen language's pack, else English, and makes it the resource module; ends the
    // process with code 0 after a message when English cannot be loaded either.
    void LoadResourceLibrary();

    // --- Image memory
    // Divides the image library's memory into its three budgets, from this machine's memory.
    void SetImageMemoryBudgets();
    // The same for a machine of `physicalBytes` whose process has `addressSpaceBytes`.
    void SetImageMemoryBudgets(std::int64_t physicalBytes, std::int64_t addressSpaceBytes);

private:
    void OnTaskFinished(WPARAM, LPARAM);
    // Makes the notification manager unless it exists, binds the interface thread to it, and
    // makes and registers the receiver of the GUI threads' ends.
    void StartNotifications();
    // Delivers the messages already waiting; a WM_QUIT among them is posted again.
    void PumpWaitingMessages();
    // Opens the log when the command line asked for it.
    void StartLog();
    // The program's storage receiver, once the store is open; stopped before the state (and
    // with it the store) goes.
    void StartReceiver();
    void StopReceiver();

    template <class Thread>
    Thread* GetOrMakeCineThread(std::atomic<Thread*>& slot, std::unique_ptr<Thread> (*make)());
    template <class Thread>
    void StopCineThread(std::atomic<Thread*>& slot);

    std::wstring m_profileName;
    bool m_preRelease = false;
    bool m_flatWindow = false;
    // The thread the constructor made known to omnithread, if it had to.
    std::thread::id m_adoptedBy;

    // The lock of the application's threads and the cine threads it guards.
    std::mutex m_threadLock;
    std::atomic<bool> m_shuttingDown{false};
    std::atomic<ICineThread*> m_cineThread{nullptr};
    std::atomic<ICineDrawThread*> m_cineDrawThread{nullptr};
    // Every cine thread made, kept until the application goes, so that a caller that got one
    // just before the stop never holds a dangling pointer.
    std::vector<std::unique_ptr<ICineThreadBase>> m_cineThreads;

    CVersion m_version;
    std::vector<std::wstring> m_arguments;
    std::string m_displayHostName;
    bool m_firstClick = true;
    std::string m_studyToOpen;
    StartupSwitches m_startup;
    ULONG_PTR m_gdiplusToken = 0;   // from the start-up of the anti-aliased graphics layer
    // Deletes each ended GUI thread object on the interface thread.
    std::unique_ptr<CGuiThread::CMainThreadNotificationReceiver> m_mainThreadReceiver;
    std::unique_ptr<ProgramReceiver> m_receiver;
};

// The end of the notifications: `receiver` goes while the manager it is registered with still
// exists, then the calling thread's delivery window, then the manager itself.
void ReleaseNotifications(std::unique_ptr<CNotificationTarget> receiver);

// The calling thread's main window as a frame window, or null.
IFrameWindow* GetThreadFrameWnd();
// The same main window as a window, for what a window must own (a popup menu); null without one.
CWnd* GetThreadFrameWindow();
// Applies a look to the calling thread: nothing when the thread has it already.
void ApplyVisualLook(int look);
// Whether the visual manager in use is the dark one.
bool IsDarkVisualManager();
// The program's folder with a trailing "/".
std::wstring GetModuleFolder();
// The window exists and is visible.
bool IsWindowShown(CWnd* window);
// The system version whose behaviour the window layer follows: major in the high 16 bits.
DWORD GetWindowsVersion();
