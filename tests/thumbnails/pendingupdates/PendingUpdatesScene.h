#pragma once
// A palette that records the block calls its signature and key-object updates make, in the
// application's main frame or in a plain window, with studies whose blocks it shows and
// signatures whose signed objects belong to those studies.
#include "tests/thumbnails/StudyBlockPtr.h"
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "studies/SeriesDict_C.h"
#include "thumbnails/neighbours/Signatures.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace pendingupdatestest {

using SignaturePtr = CThumbnailPaletteWnd::SignaturePtr;
using Update = CThumbnailPaletteWnd::PendingBlockUpdate;
using Entry = std::tuple<int, std::string, const sig::Signature*>;
using paletteblockstest::SeriesPtr;
using paletteblockstest::StudyPtr;

class RecordingPalette final : public CThumbnailPaletteWnd {
public:
    struct FilterCall {
        CThmbStudyInfo* block = nullptr;
        SignaturePtr signature;
        friend bool operator==(const FilterCall&, const FilterCall&) = default;
    };
    struct SyncCall {
        CThmbStudyInfo* block = nullptr;
        std::vector<SeriesPtr> series;
        friend bool operator==(const SyncCall&, const SyncCall&) = default;
    };

    RecordingPalette() : CThumbnailPaletteWnd(true) {}

    std::vector<FilterCall> filterCalls;
    std::vector<SyncCall> syncCalls;

protected:
    void ApplyBlockSignatureFilter(CThmbStudyInfo& block, const SignaturePtr& signature) override
    {
        filterCalls.push_back({&block, signature});
        CThumbnailPaletteWnd::ApplyBlockSignatureFilter(block, signature);
    }
    void SyncBlockWithSeries(CThmbStudyInfo& block, const SplicedList<SeriesPtr>& series) override
    {
        syncCalls.push_back({&block, {series.begin(), series.end()}});
        CThumbnailPaletteWnd::SyncBlockWithSeries(block, series);
    }
};

// Signatures that know the study of the object they sign.
class SignedStudies final : public sig::SignatureIndex {
public:
    SignaturePtr Sign(const StudyPtr& study)
    {
        SignaturePtr made(new thumbnailstest::FilterSignature());
        m_studies[made.get()] = study->GetStudyInstanceUID();
        return made;
    }
    sig::SignatureList GetStudySignatures(const std::string& studyInstanceUid) override
    {
        sig::SignatureList held;
        for (const auto& [signature, uid] : m_studies)
            if (uid == studyInstanceUid)
                held.emplace_back(const_cast<sig::Signature*>(signature));
        return held;
    }
    std::string GetSignatureStudyUid(const sig::Signature& signature) override
    {
        const auto found = m_studies.find(&signature);
        return found != m_studies.end() ? found->second : std::string();
    }

private:
    std::map<const sig::Signature*, std::string> m_studies;
};

// What the tests of both settings share: the recording palette made in the scene's window,
// blocks of three loaded studies of one series each, and the signatures' answers.
template <class Scene>
class PendingUpdatesScene : public Scene {
protected:
    void MakeBlocks()
    {
        this->palette = std::make_unique<RecordingPalette>();
        ASSERT_TRUE(this->palette->Create(&this->parent));
        for (const char* suffix : {"1", "2", "3"}) {
            studies.push_back(this->LoadedStudy(std::string("81.") + suffix));
            this->AddSeries(studies.back(), 1);
        }
        this->palette->SyncBlocks(this->Listed(studies), false);
        for (const StudyPtr& study : studies) {
            blocks.push_back(this->palette->FindBlock(study));
            ASSERT_NE(blocks.back(), nullptr);
        }
    }
    void DropBlocks()
    {
        // Blocks filtered by hand are let go of their filter before their windows go.
        for (CThmbStudyInfo* block : blocks)
            if (block != nullptr)
                block->m_signatureFilter = nullptr;
        this->palette.reset();
        blocks.clear();
    }

    RecordingPalette& Recording() { return static_cast<RecordingPalette&>(*this->palette); }
    // The waiting entries, in the set's order, as plain values.
    std::vector<Entry> Pending() const
    {
        std::vector<Entry> entries;
        for (const Update& update : this->palette->m_pendingUpdates)
            entries.emplace_back(update.kind, update.studyInstanceUid, update.signature.get());
        return entries;
    }
    std::string Uid(int index) const { return studies[static_cast<std::size_t>(index)]->GetStudyInstanceUID(); }
    void SendIdleUpdate()
    {
        NotificationManagerHolder::Get().SendTo(*this->palette,
                                                static_cast<std::uint32_t>(NotificationCode::IdleUpdate), 0, 0);
    }

    SignedStudies signatures;
    const app::ServiceOverride<sig::SignatureIndex> index = sig::OverrideSignatureIndex(signatures);
    std::vector<StudyPtr> studies;
    std::vector<CThmbStudyInfo*> blocks;
};

}
