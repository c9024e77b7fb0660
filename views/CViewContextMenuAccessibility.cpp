#include "views/CViewContextMenu.h"
