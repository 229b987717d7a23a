#pragma once
// Drawing objects on the system clipboard: a private MIME type carrying the
// archive bytes of the selected parts (a count, then each part with its
// class, the most recently selected first), plus the picture of a single
// picture part so that other programs can paste it.
#include "framework/parts/Parts.h"

#include <QByteArray>
#include <QImage>

#include <vector>

class QMimeData;
class PartsDocument;

namespace part_clipboard {

inline constexpr const char* kMimeType = "application/x-kadrit5parts";

// The archive bytes of the parts, in the given order.
QByteArray StoreParts(const std::vector<CVxParts*>& parts, PartsDocument* document);
// The parts the bytes hold; empty for damaged bytes.
PartList LoadParts(const QByteArray& bytes, PartsDocument* document);

// The clipboard contents for the parts: the private bytes, and the picture
// when the only part is a picture.
QMimeData* MakeMimeData(const std::vector<CVxParts*>& parts, PartsDocument* document);
// 1 when the contents hold parts or a picture another program put there.
bool CanPaste(const QMimeData* data);

} // namespace part_clipboard
