#include "views/DPView.h"

DPView::DPView() = default;

DPView::~DPView() = default;
