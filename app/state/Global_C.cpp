#include "app/state/Global_C.h"

#include "app/core/OpenStudies.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/GlobalServices.h"
#include "app/state/QuenryLocalStudiesOptions.h"
#include "core/diagnostics/LogFile.h"
#include "core/dicomtext/GenerateUid.h"
#include "core/threads/CQuenryThreadManager.h"
#include "localstudies/Studies.h"
#include "objectmodel/ObjectSelection.h"
#include "platform/window/ClipboardFunctions.h"
#include "settings/CachedGetters.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "studies/StudiesSourceRegistry.h"

#include <stdexcept>

namespace {

std::recursive_mutex g_instanceLock;            // Guards the making and the deleting of the state.
std::atomic<Global_C*> g_instance{nullptr};
std::atomic<bool> g_membersReleased{false};    // set once the destruction let go of the studies
bool g_making = false;                          // guarded by g_instanceLock

}

Global_C& Global_C::Instance()
{
    if (Global_C* existing = g_instance.load())
        return *existing;
    std::lock_guard guard(g_instanceLock);
    if (Global_C* existing = g_instance.load())
        return *existing;
    // Nothing the state's making calls may ask for the state: it would make a second one.
    if (g_making)
        throw std::logic_error("the application state was asked for while it was being made");
    g_making = true;
    Global_C* made = nullptr;
    try {
        made = new Global_C();
    } catch (...) {
        g_making = false;
        throw;
    }
    g_making = false;
    g_membersReleased.store(false);
    g_instance.store(made);
    return *made;
}

Global_C* Global_C::Existing()
{
    return g_membersReleased.load() ? nullptr : g_instance.load();
}

void Global_C::Destroy()
{
    std::lock_guard guard(g_instanceLock);
    Global_C* doomed = g_instance.load();
    if (doomed == nullptr)
        return;
    // The pointer stays while the destructor runs: what it calls reaches this state and never
    // makes a second one.
    delete doomed;
    g_instance.store(nullptr);
    g_membersReleased.store(false);
    // What the state registered goes with it; the services left behind answer none.
    IGlobalState::Shutdown();
}

Global_C::Global_C()
    : m_keyObjects(state::MemberMaker<state::KeyObjectSelections>::Make()),
      m_signatures(state::MemberMaker<state::SignatureContainer>::Make()),
      m_polygonClipboardFormat(0),
      m_store(new LocalStudies::Studies(utility::intrusive_ptr<LocalStudies::OptionsProvider>(new QuenryLocalStudiesOptions),
                                        &eventlog::TheLogger())),
      m_cprPaths(state::MemberMaker<state::CprPaths>::Make()),
      m_openStudies(&OpenStudies()),
      m_registrations(state::MemberMaker<state::Registrations>::Make()),
      m_measurements(state::MemberMaker<state::Measurements>::Make()),
      m_sectionLines(state::MemberMaker<state::SectionLines>::Make()),
      m_monitors(state::MemberMaker<state::Monitors>::Make()),
      m_roiEditor(state::MemberMaker<state::RoiEditor>::Make()),
      m_layouts(state::MemberMaker<state::Layouts>::Make()),
      m_hangingProtocols(state::MemberMaker<state::HangingProtocols>::Make()),
      m_sectionCache(state::MemberMaker<state::SectionCache>::Make()),
      m_videoFiles(state::MemberMaker<state::VideoFiles>::Make()),
      m_structureHandler(state::MemberMaker<state::StructureHandler>::Make()),
      m_undo(state::MemberMaker<state::UndoManager>::Make()),
      m_presets(state::MemberMaker<state::VolumeRenderingPresets>::Make()),
      m_services(std::make_shared<state::GlobalServices>())
{
    m_polygonClipboardFormat = RegisterClipboardFormatW(L"Quenry_Polygon");
    if (m_hangingProtocols)
        m_hangingProtocols->MigrateSettings();
}

void Global_C::Initialize()
{
    if (CQuenryThreadManager::GetInstance() == nullptr) {
        m_threadManager = std::make_unique<CQuenryThreadManager>();
        CQuenryThreadManager::SetInstance(m_threadManager.get());
        m_threadManager->OpenSlots();
    }
    StartStoreHandlers();
    if (m_structureHandler)
        m_structureHandler->RegisterForNotifications();
    if (m_measurements)
        m_measurements->StartHandlers();

    // The study model, the object model and the commands reach the state through its services.
    IGlobalState::RegisterMaker([] {
        Global_C* global = Global_C::Existing();
        return global != nullptr ? std::shared_ptr<IGlobalState>(global->GetServices()) : nullptr;
    });
    odm::ApplicationServices::Register(m_services);
    RegisterOpenStudies(m_services.get());
}

void Global_C::StartStoreHandlers()
{
    DisconnectEmitters();
    // In this order; each runs on the calling thread.
    Connect(*m_store, &LocalStudies::Studies::LocalStudyChanged,
            [this](const STUDY& study) { OnLocalStudyChanged(study); });
    Connect(*m_store, &LocalStudies::Studies::LocalStudyRemoved,
            [this](const std::string& studyInstanceUid) { OnLocalStudyRemoved(studyInstanceUid); });
    Connect(*m_store, &LocalStudies::Studies::LocalStudyDeleteLRU,
            [this](const STUDY& study, bool announced) { OnLocalStudyDeleteLRU(study, announced); });
    Connect(*m_store, &LocalStudies::Studies::LocalStudiesClosing, [this] { OnLocalStudiesClosing(); });
}

Global_C::~Global_C()
{
    // Step 1: everything that still needs the other members, which all live until its end.
    ClearDragData();
    ClearPointSelection();
    ClearSelectedContour();
    if (m_registrations) {
        m_registrations->ResetManualParameters();
        m_registrations->ResetSecondParameters();
        m_registrations->Clear();
    }
    if (m_sectionCache)
        m_sectionCache->Clear();
    if (m_measurements)
        m_measurements->ClearAll();
    // Removing the studies resets the structure handler through the study model, which finds
    // this state.
    m_openStudies->RemoveAllStudies();
    if (m_structureHandler)
        m_structureHandler->ResetViews();
    m_store->Close();
    DisconnectEmitters();
    StudiesSourceRegistry::Clear();
    m_store = nullptr;
    UnsubscribeAll();

    // From here on the members' own destruction finds no state.
    g_membersReleased.store(true);
    if (odm::ApplicationServices::Get() == std::static_pointer_cast<odm::ApplicationServices>(m_services))
        odm::ApplicationServices::Register(nullptr);
    if (::GetOpenStudies() == m_services.get())
        RegisterOpenStudies(nullptr);

    // Step 2: the task threads.
    if (m_threadManager) {
        m_threadManager->CancelAll(false);
        CQuenryThreadManager::SetInstance(nullptr);
        m_threadManager.reset();
    }
    // Step 3: the members, in the reverse order of their declaration.
}

std::string Global_C::GenerateUid(const std::string& root)
{
    return ::GenerateUid(root.c_str());
}

void Global_C::Notify(std::uint32_t code, UINT_PTR first, UINT_PTR second)
{
    NotificationManagerHolder::Get().Send(code, first, second);
}
