// A section line in a curved-reformation view: the curve along which its plane cuts the
// reformatted surface.
#include "mpr/lines/SectionLine.h"

class CBaseView;
class CDC;

namespace mpr {

void SectionLine::DrawInCPRView(CDC&, CBaseView&) {}

}
