// The block updates that signature and key-object events leave for the frame's idle pass, and
// their application.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::RemovePendingUpdates(const std::string&, std::int32_t) {}

void CThumbnailPaletteWnd::AddPendingUpdate(const PendingBlockUpdate&) {}

void CThumbnailPaletteWnd::ApplyPendingUpdates() {}

void CThumbnailPaletteWnd::OnSignatureFilter(const SignaturePtr&, bool) {}

void CThumbnailPaletteWnd::OnSignaturesDeleted(const sig::SignatureList&) {}

void CThumbnailPaletteWnd::OnSignatureMerged(const SignaturePtr&, const sig::SignatureList&) {}

void CThumbnailPaletteWnd::OnKeyObjectLinksChanged(const std::vector<utility::intrusive_ptr<kos::ObjectSelection>>&) {}
