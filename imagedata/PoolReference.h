#pragma once
// The three process-wide pools a managed object can be accounted to.

namespace ManagedMemory {

// Sources: decoded and computed source frames, frame selectors, thumbnails; spills into
// Processing. Processing: every other stage, curved reformations, cached sections.
// Displayed: the output stage of each graph while its frame is shown, with its own counters.
enum class PoolReference { Sources, Processing, Displayed };

}
