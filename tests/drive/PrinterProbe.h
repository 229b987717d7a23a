#pragma once
// A plain-text description of the application's printer as the editing view
// sees it: the printer, its paper and orientation, the printable area in
// 0.1 mm and the printable part of the current card.
#include <QString>

class CKadri7View;
class PrinterBackEnd;

namespace printer_probe {
QString Describe(const PrinterBackEnd& printer, CKadri7View& view);
}
