#include "presentation/RegisterPresentationServices.h"

namespace presentation {

void RegisterKeyObjectSelections() {}

}
