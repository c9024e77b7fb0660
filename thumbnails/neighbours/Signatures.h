#pragma once
// What the thumbnail palette uses of the signatures subsystem: the signatures a study holds,
// the signatures whose source object is still being fetched on demand, the menu that lists a
// study's signatures, the filter signature of the main frame's signature pane, and the
// verification of a signature whose source was never asked for. The signature itself and its
// events are the object model's (objectmodel/Signature.h). Until security/ registers its
// answers, no study has any signature and no menu is made.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/Signature.h"
#include "platform/base/Types.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class SignatureRegistry;

namespace Animate {
class CWaiting;
}

namespace sig {

// The application's signature index, as the blocks ask it: the signatures that belong to a study.
// Until security/ registers its index, no study has any.
class SignatureIndex {
public:
    virtual ~SignatureIndex() = default;
    // The signatures of the study with that instance UID, taken under the index's lock.
    virtual SignatureList GetStudySignatures(const std::string& studyInstanceUid) = 0;
    // The study instance UID of the study of the signature's signed object; empty when unknown.
    virtual std::string GetSignatureStudyUid(const Signature&) { return {}; }
    // The signature's state, read under its lock (4: verified on demand); 0 when unknown.
    virtual int GetSignatureState(const Signature&) { return 0; }
    // The registry that answers for that one signature: its statuses are those of the objects
    // the signature covers. The same registry for the same signature, so that the study's cache
    // of its answer holds; null when the signature is unknown.
    // Out of line: the registry is only declared here.
    virtual utility::intrusive_ptr<SignatureRegistry> GetSignatureRegistry(const utility::intrusive_ptr<Signature>&);
};

class SignatureIndexStandIn : public SignatureIndex {
public:
    SignatureList GetStudySignatures(const std::string&) override { return {}; }
};

// Null returns to the stand-in.
void SetSignatureIndex(std::unique_ptr<SignatureIndex> index);
SignatureIndex& GetSignatureIndex();
// A test's answers while the override lives.
app::ServiceOverride<SignatureIndex> OverrideSignatureIndex(SignatureIndex& index);

// What an on-demand fetch of a signature's source gives to wait on. Any thread.
class SignatureSourceWait {
public:
    virtual ~SignatureSourceWait() = default;
    // Waits at most `patience` for the fetch to end; whether it has ended.
    virtual bool WaitFor(std::chrono::milliseconds patience) = 0;
};

// A signature whose source object the on-demand loader still has to fetch. Any thread.
class SignatureFromOnDemand : public Signature {
public:
    static constexpr int kSourceNotRequested = 0;
    static constexpr int kSourceBeingFetched = 1;
    // 0 not requested, 1 being fetched, any other value done.
    virtual int GetSourceLoadStatus() const = 0;
    // The wait of the fetch; null while the fetch has none (yet).
    virtual std::shared_ptr<SignatureSourceWait> GetSourceWait() const = 0;
};

// Whether one of the signatures waits for its source: an on-demand signature whose source is
// not requested yet or is being fetched.
bool IsAnySourcePending(const SignatureList& signatures);

// The signatures' menus and verification, as the palette's signatures popup asks for them.
class SignatureMenus {
public:
    virtual ~SignatureMenus() = default;
    // A popup menu (the caller destroys it) that lists the signatures, `filter` checked, with
    // the waiting picture of `waiting` on the signatures still in work when it is given; every
    // entry carries the same command, so that the menu only informs. Null for an empty list.
    virtual HMENU BuildSignaturesMenu(const SignatureList& signatures, const utility::intrusive_ptr<Signature>& filter,
                                      Animate::CWaiting* waiting) = 0;
    // The signature the main frame's signature pane filters the thumbnails by
    // (`CMainFrame::GetSignatureFilter`); null when none.
    virtual utility::intrusive_ptr<Signature> GetSignatureFilter(CMainFrame& frame) = 0;
    // Starts the verification of an on-demand signature's source through the application's
    // verifier (`VerifySignature`). Any thread.
    virtual void VerifySignature(const utility::intrusive_ptr<SignatureFromOnDemand>& signature) = 0;
};

class SignatureMenusStandIn : public SignatureMenus {
public:
    HMENU BuildSignaturesMenu(const SignatureList&, const utility::intrusive_ptr<Signature>&,
                              Animate::CWaiting*) override
    {
        return nullptr;
    }
    utility::intrusive_ptr<Signature> GetSignatureFilter(CMainFrame&) override { return nullptr; }
    void VerifySignature(const utility::intrusive_ptr<SignatureFromOnDemand>&) override {}
};

// Null returns to the stand-in.
void SetSignatureMenus(std::unique_ptr<SignatureMenus> menus);
SignatureMenus& GetSignatureMenus();
// A test's answers while the override lives.
app::ServiceOverride<SignatureMenus> OverrideSignatureMenus(SignatureMenus& menus);

// The body of the detached thread of the signatures popup: walks the signatures in order while
// `done` exists, waiting for each source being fetched and handing each source not requested
// yet to the verification; then, when `done` still exists, sets it. The palette lets go of the
// flag to stop the walk; it is looked at between waits of at most 100 ms.
void WaitForOnDemandSignatures(SignatureList signatures, std::weak_ptr<std::atomic<bool>> done);

}
