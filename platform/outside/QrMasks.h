#pragma once
// The data masks of a QR symbol. libzint tries all eight masks and scores
// each with its own evaluation, which costs about ten times the encoding
// itself; printing a card per person makes that the largest part of a merge
// run. The symbol is therefore encoded once with mask 0 and remasked here:
// the function patterns (finders, separators, timing, alignment, format and
// version information) stay, the data modules are unmasked, and each mask is
// applied and scored by the four penalty rules of the QR standard, counted
// the way libzint counts them so that the symbols are exactly those it makes.
#include "platform/outside/ZintSymbols.h"

#include <cstdint>

namespace qr_masks {

constexpr int32_t kMaskCount = 8;

// The penalty of a finished symbol: runs of five or more, two-by-two blocks,
// dark-light-dark-dark-dark-light-dark windows with four light modules before
// or after (outside the symbol counts as light), and whole steps of five per
// cent between the dark share and half.
int32_t Penalty(const zint_symbols::ModulePattern& symbol);

// The mask a symbol's format information names, or -1.
int32_t MaskOf(const zint_symbols::ModulePattern& symbol);

// Turns a square symbol that carries mask `from` into the same symbol with
// mask `to`, format information included. False, leaving the symbol as it
// was, when it is not a QR symbol or its format information does not read
// as mask `from`.
bool Remask(zint_symbols::ModulePattern& symbol, int32_t from, int32_t to);

// Remasks a symbol that carries mask 0 with the mask of the lowest penalty
// (the lowest-numbered mask among equals). False as for Remask.
bool ChooseBestMask(zint_symbols::ModulePattern& symbol);

} // namespace qr_masks
