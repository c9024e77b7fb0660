#pragma once
// The question an edit of segments asks before it cancels a synchronisation.

// Asks whether the synchronisation may be cancelled (Yes and No, a warning icon); true only for
// Yes. No, or no box at all, refuses.
bool ConfirmSynchronisationCancel();
