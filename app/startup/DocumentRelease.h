#pragma once
// The one rule of letting the document go. Every road that closes or
// replaces it (ending the program, the window's close button, the end of
// the desktop session, a new design, opening a file) asks SaveModified
// first and goes on only with its yes.
#include <cstdint>

class CKadri7Doc;

namespace document_release {

// Saves the document as the save command does: into its own file, or
// through the save-as dialog when it has no file it may write (a new
// document, one read from an older kind, a read-only or vanished file).
// 1 when saved; a failure has been reported.
int32_t DoFileSave(CKadri7Doc& document);

// 1 when the document may be closed or replaced. An unmodified document
// may go at once. A modified one asks "<title> への変更を保存しますか？": Yes
// saves it and lets it go only when the save succeeded, No lets it go
// unsaved, Cancel keeps it as it is.
int32_t SaveModified(CKadri7Doc& document);

} // namespace document_release
