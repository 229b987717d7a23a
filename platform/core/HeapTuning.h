#pragma once
// Printing many cards frees and allocates the same large buffers over and
// over (a compression state per picture and page, pictures of a few hundred
// kilobytes). By default the C library hands such memory back to the system
// at once and faults it in again on the next use, which costs more than the
// drawing itself. Called once at start-up, before any work.
void KeepFreedMemoryForReuse();
