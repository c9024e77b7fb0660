#include "mpr/SectionsAndProjectionsRegistration.h"

namespace mpr {

void RegisterSectionsAndProjections() {}

}
