// Runs the UID packer's self test while the program initialises its statics, before anything
// can pack a UID: a packer that does not reproduce its vectors would name study folders and
// database keys that no other installation can read back.
#include "core/dicomtext/UidPackSelfTest.h"

namespace {

struct UidPackStartupCheck {
    UidPackStartupCheck() { UidPack::RunSelfTestOrAbort(UidPack::kSelfTestVectors); }
};

const UidPackStartupCheck kUidPackStartupCheck;

}  // namespace
