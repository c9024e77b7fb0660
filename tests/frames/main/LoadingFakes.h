#pragma once
// What the loading-completion tests watch of the neighbours: the tool pages the panel shows, the
// palettes' re-reads, the key-object index, the signature registry and the layout store with its
// filling of the working areas, and a main frame that records each reaction to changed open
// studies.
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "studies/StudiesContentSnapshot.h"
#include "studies/Study_C.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace loadingfakes {

struct Log {
    std::set<int> pages;         // the pages the panel shows
    std::vector<int> pagesAdded; // each ShowPage, in order
    int thumbnailsSelected = 0;
    std::vector<bool> paletteReads; // the flag of each UpdateStudies
    std::vector<std::vector<utility::intrusive_ptr<Study_C>>> keyObjectIndexes;
    std::vector<std::size_t> signatureBatches; // the object count of each AddObjects
    int layoutReads = 0;
    std::vector<bool> fills; // the mammography flag of each FillWithOpenSeries
};

class PagesPanel final : public ToolsPanelStandIn {
public:
    explicit PagesPanel(Log& log) : m_log(log) {}
    bool IsPageShown(CToolsGenericDlg&, int page) override { return m_log.pages.contains(page); }
    void ShowPage(CToolsGenericDlg&, int page, bool select) override
    {
        EXPECT_FALSE(select) << "pages are offered, not selected";
        m_log.pages.insert(page);
        m_log.pagesAdded.push_back(page);
    }
    void SelectThumbnailsPage(CToolsGenericDlg&) override { ++m_log.thumbnailsSelected; }

private:
    Log& m_log;
};

class ReadingPalettes final : public ThumbnailPaletteStandIn {
public:
    explicit ReadingPalettes(Log& log) : m_log(log) {}
    void UpdateStudies(CThumbnailPaletteWnd&, bool reloadLists) override { m_log.paletteReads.push_back(reloadLists); }

private:
    Log& m_log;
};

class KeyObjectIndex final : public PresentationStateStandIn {
public:
    explicit KeyObjectIndex(Log& log) : m_log(log) {}
    void UpdateKeyObjectIndex(const std::vector<utility::intrusive_ptr<Study_C>>& studies) override
    {
        m_log.keyObjectIndexes.push_back(studies);
    }

private:
    Log& m_log;
};

class SignatureRegistryWatch final : public SignatureStandIn {
public:
    explicit SignatureRegistryWatch(Log& log) : m_log(log) {}
    void AddObjects(SignatureRegistry&,
                    const std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>>& objects,
                    const std::wstring& text) override
    {
        EXPECT_TRUE(text.empty());
        m_log.signatureBatches.push_back(objects.size());
    }

private:
    Log& m_log;
};

class LayoutStore final : public LayoutStandIn {
public:
    explicit LayoutStore(Log& log) : m_log(log) {}
    void LoadLayouts() override { ++m_log.layoutReads; }
    bool FillWithOpenSeries(bool skipMammography) override
    {
        m_log.fills.push_back(skipMammography);
        return true;
    }

private:
    Log& m_log;
};

// The application state's signature registry, made with the state, which knows no signature.
class EmptySignatureRegistry final : public state::SignatureContainer {
public:
    std::uint32_t GetRevision() override { return 0; }
    std::uint32_t GetStudyStatuses(const std::string&, std::map<std::string, std::int32_t>&) override { return 0; }
    void Clear() override {}
    void RemoveStudy(Study_C&) override {}
};

// Installs the watchers for the life of the object; the stand-ins come back after. The
// application state made after it (the first time in the process) has a signature registry.
class Watchers {
public:
    Watchers()
    {
        state::MemberMaker<state::SignatureContainer>::Register(
            [] { return utility::intrusive_ptr<state::SignatureContainer>(new EmptySignatureRegistry); });
        SetToolsPanelServices(std::make_unique<PagesPanel>(log));
        SetThumbnailPaletteServices(std::make_unique<ReadingPalettes>(log));
        SetPresentationStateServices(std::make_unique<KeyObjectIndex>(log));
        SetSignatureServices(std::make_unique<SignatureRegistryWatch>(log));
        SetLayoutServices(std::make_unique<LayoutStore>(log));
    }
    ~Watchers()
    {
        SetToolsPanelServices(nullptr);
        SetThumbnailPaletteServices(nullptr);
        SetPresentationStateServices(nullptr);
        SetSignatureServices(nullptr);
        SetLayoutServices(nullptr);
    }
    Watchers(const Watchers&) = delete;
    Watchers& operator=(const Watchers&) = delete;

    Log log;
};

// One reaction of a frame to changed open studies.
struct Reaction {
    CGenericFrameWnd* frame;
    StudiesContentChanges change;
    bool deferred;
    DWORD thread;
};

// A main frame that records each reaction to changed open studies before it reacts, and lets
// the test look at the world at that moment.
class ReactionRecordingFrame : public CMainFrame {
public:
    void OnOpenStudiesChanged(const StudiesContentChanges& change, bool deferred) override
    {
        reactions.push_back({this, change, deferred, ::GetCurrentThreadId()});
        if (whenReacting)
            whenReacting();
        CMainFrame::OnOpenStudiesChanged(change, deferred);
    }
    std::vector<Reaction> reactions;
    std::function<void()> whenReacting;
};

}
