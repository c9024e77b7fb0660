#pragma once
// Opening the studies explorer: the local study store is checked first, the explorer runs
// modally, and the command it closed with is carried out after its window is gone.
#include <cstdint>

class CWnd;
class LocalStudiesToCheck;

namespace browser {

// Returns at once while another call is under way (an explorer is open or opening).
void ShowStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask);
// The same over another store than the application's.
void ShowStudiesExplorer(CWnd* owner, std::int32_t initialPage, std::int32_t pageMask, LocalStudiesToCheck& store);
}
