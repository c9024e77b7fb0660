#pragma once
// The makers of the tools panel's sub-dialogs by identifier. Each folder that builds a
// sub-dialog class registers its maker at start-up; the panel constructs the sub-dialogs whose
// makers are registered and leaves out the others (a page none of whose sub-dialogs has a maker
// gets no tab). Registration and look-up may come from any thread.
#include <functional>
#include <memory>

class CToolsRollUpSubDialog;

namespace toolspanel {

// Makes the sub-dialog object of `identifier` (its window not made yet).
using SubDialogMaker = std::function<std::unique_ptr<CToolsRollUpSubDialog>(int identifier)>;

// False, the maker not taken, for an empty maker and for an identifier the panel makes no
// sub-dialog under: one the identifier table does not know, or one of its names without a page.
// A second maker for an identifier takes the place of the first.
bool RegisterSubDialogMaker(int identifier, SubDialogMaker maker);
// The maker of `identifier`; empty when none is registered.
SubDialogMaker FindSubDialogMaker(int identifier);
// Tests take their makers out again.
void UnregisterSubDialogMaker(int identifier);

}
