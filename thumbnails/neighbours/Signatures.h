#pragma once
// What the thumbnail palette uses of the signatures subsystem. For now that is the signature a
// study block filters its objects by: a counted object whose content, state and events the
// signatures subsystem defines and makes; the palette only holds and compares it. The events
// below are those the subsystem raises about signatures (its signature pane the filter, its
// container the added, deleted, merged and modified signatures, a signature its state); the
// palette makes its handlers of them.
#include "app/core/ServiceSlot.h"
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <memory>
#include <string>
#include <vector>

namespace sig {

class Signature : public counted_base<Signature> {
public:
    Signature(const Signature&) = delete;
    Signature& operator=(const Signature&) = delete;

protected:
    Signature() noexcept = default;
    ~Signature() override = default;
};

using SignatureList = std::vector<utility::intrusive_ptr<Signature>>;

// The application's signature index, as the blocks ask it: the signatures that belong to a study.
// Until security/ registers its index, no study has any.
class SignatureIndex {
public:
    virtual ~SignatureIndex() = default;
    // The signatures of the study with that instance UID, taken under the index's lock.
    virtual SignatureList GetStudySignatures(const std::string& studyInstanceUid) = 0;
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

struct SignatureFilterTag;
struct SignatureAddedTag;
struct SignatureDeletedTag;
struct SignatureMergedTag;
struct SignatureModifiedTag;
struct SignatureStateChangedTag;
// The signature whose objects to show, and whether the filter is on.
using SignatureFilterEvent = events::event<SignatureFilterTag, utility::intrusive_ptr<Signature>, bool>;
using SignatureAddedEvent = events::event<SignatureAddedTag, utility::intrusive_ptr<Signature>>;
using SignatureDeletedEvent = events::event<SignatureDeletedTag, SignatureList>;
// The signature that remains, and those merged into it.
using SignatureMergedEvent = events::event<SignatureMergedTag, utility::intrusive_ptr<Signature>, SignatureList>;
using SignatureModifiedEvent = events::event<SignatureModifiedTag, utility::intrusive_ptr<Signature>>;
using SignatureStateChangedEvent = events::event<SignatureStateChangedTag, utility::intrusive_ptr<Signature>>;
}
