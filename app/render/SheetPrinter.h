#pragma once
// The print job of a document: every sheet on its own page of a printer or
// PDF output, mapped in 0.1 mm, copies made here (so each copy gets its own
// running numbers unless numbering continues across copies).
#include <cstdint>
#include <functional>

class CKadri7Doc;
class DocumentRenderer;
class PrintOutput;
class SheetDrawView;

// Draws pages sheets copies times onto an open output, each sheet moved on
// the page by the document's print offset. The view's print
// counter [0] is the sheet index; between copies, unless the document
// continues its numbering across copies, the running-number count and the
// document's sheet counter start again. beforeSheet (may be empty) lets
// the caller switch the side shown before a sheet. Answers the sheets
// drawn; it stops at the first sheet that cannot be drawn (reported once).
int32_t PrintSheets(DocumentRenderer& renderer, CKadri7Doc& doc, SheetDrawView& view, PrintOutput& output,
                    int32_t pages, int32_t copies, const std::function<void(int32_t sheet)>& beforeSheet = {});
