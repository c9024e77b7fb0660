#pragma once
// A DICOM signature as the viewer's windows hold it: a counted object whose content, state and
// events the signatures subsystem defines and makes; the windows only hold and compare it. The
// events below are those the subsystem raises about signatures (its signature pane the filter,
// its container the added, deleted, merged and modified signatures, a signature its state).
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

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
