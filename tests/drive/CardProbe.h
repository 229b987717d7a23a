#pragma once
// A plain-text description of a document's cards for comparing one design
// across saving and reopening: per side and card, each object's class, its
// box and a checksum of its stored bytes; a picture merge frame also its
// fit mode.
#include <QString>

class CKadri7Doc;

namespace card_probe {
QString Describe(CKadri7Doc& document);
}
