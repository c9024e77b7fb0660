#include "ui/dialogs/animate/StripGenerators.h"

namespace Animate {

HBITMAP GenerateWaitingStrip(int /*width*/, int /*height*/, int /*frames*/)
{
    return nullptr;
}

HBITMAP GenerateFailedSign(int /*width*/, int /*height*/)
{
    return nullptr;
}

}
