#pragma once
// What the thumbnail palette uses of the signatures subsystem. For now that is the signature a
// study block filters its objects by: a counted object whose content, state and events the
// signatures subsystem defines and makes; the palette only holds and compares it.
#include "core/events/counted_base.h"

namespace sig {

class Signature : public counted_base<Signature> {
public:
    Signature(const Signature&) = delete;
    Signature& operator=(const Signature&) = delete;

protected:
    Signature() noexcept = default;
    ~Signature() override = default;
};

}
