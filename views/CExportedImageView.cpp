/*
 * Both special members are defaulted out of line; the class adds no cleanup.
 */
#include "views/CExportedImageView.h"

CExportedImageView::CExportedImageView() = default;

CExportedImageView::~CExportedImageView() = default;
