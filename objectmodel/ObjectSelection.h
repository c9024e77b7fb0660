#pragma once
// A key object selection as the images it references keep it: a counted reference whose content
// belongs to the key-object subsystem.
#include "core/events/Event.h"
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

namespace kos {

class ObjectSelection : public counted_base<ObjectSelection> {
public:
    // Raised, process-wide, when a reference of a selection was resolved by an object of an open
    // study or its links changed; each subscriber hears it on its own thread.
    struct KOSObjectLinkChangedTag;
    inline static events::event<KOSObjectLinkChangedTag, utility::intrusive_ptr<ObjectSelection>>
        event_KOSObjectLinkChanged;

    ObjectSelection(const ObjectSelection&) = delete;
    ObjectSelection& operator=(const ObjectSelection&) = delete;

    // Whether the selection holds changes not stored yet (read under the selection's lock); a
    // selection of a kind that cannot be changed answers false.
    virtual bool IsModified() const { return false; }

protected:
    ObjectSelection() noexcept = default;
    ~ObjectSelection() override = default;
};

}
