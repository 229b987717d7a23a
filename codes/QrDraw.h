#pragma once
// Drawing of a QR symbol's dark modules through the DC: on the device grid
// for upright and quarter-turned symbols, as one turned path otherwise.
#include "framework/geometry/Geometry.h"
#include "platform/outside/ZintSymbols.h"

#include <cstdint>

class GdiDC;

// The pattern turned clockwise by whole quarter turns in the square of side
// document units at (x, y): paper and PDF get rectangles in module units
// under one transform, images one region of the dark runs.
void DrawQrModulesOnGrid(GdiDC& dc, const zint_symbols::ModulePattern& pattern, int32_t clockwiseTurns, int32_t x,
                         int32_t y, int32_t side);

// The pattern in a square of side document units centred on centre, turned
// by angle degrees (counter-clockwise on the page) about it.
void DrawTurnedQrModules(GdiDC& dc, const zint_symbols::ModulePattern& pattern, const DPoint& centre, int32_t side,
                         double angle);

// The white ground a symbol is drawn on: square (document units, the
// symbol with its quiet zone) turned by angle degrees about its centre, as
// DrawTurnedQrModules turns the symbol; a quarter turn leaves the square
// where it is, on whole units.
void FillQrGround(GdiDC& dc, const DRect& square, double angle);
