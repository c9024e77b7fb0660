#include "measurements/objects/ValueFrameSource.h"

// Placeholder body: the box measurement's choice of pixels moves here.
namespace measurements {

ValueFrameChoice ChooseValueFrame(CMeasurement&, CBaseView*, bool, LentFrame&)
{
    return ValueFrameChoice::None;
}

}
