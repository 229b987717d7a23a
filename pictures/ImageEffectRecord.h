#pragma once
// What the picture objects do with their effect record (ImageEffect): the
// older stored forms, the tests for an effect and for a change that needs a
// new processed picture, the artistic filters by kind, and ApplyImageEffect.
#include "framework/bitmap/Dib.h"
#include "framework/bitmap/ImageEffect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

// Bytes of the stored record of an object schema: 56, 80, 88, 112, 128, 152.
std::size_t StoredImageEffectSize(uint32_t schema);
// The record from the stored bytes of a schema (StoredImageEffectSize bytes):
// the defaults with the fields that form holds.
ImageEffect ReadStoredImageEffect(std::span<const uint8_t> bytes, uint32_t schema);

// The record asks for a processed picture (withFilter false: the test that
// ignores the artistic filter).
bool HasImageEffect(const ImageEffect& effect, bool withFilter = true);
// The processed picture made with last no longer fits current.
bool ImageEffectChanged(const ImageEffect& current, const ImageEffect& last);

// Artistic filter kinds 1-16 of ImageEffect::filter.
constexpr int32_t kFilterKindCount = 16;
// The filter's name in the filter list (UTF-8): "なし" for 0, null outside 0-16.
const char* FilterName(int32_t kind);
// Applies the record's filter to a 24-bit picture; other depths and other
// kinds leave it unchanged. 0 when a filter failed.
BOOL ApplyImageFilter(CDIB& picture, const ImageEffect& effect);

// A new picture: a copy of source with the record's tone, tint and filter.
// With the transparent colours in force, their slots are moved through the
// same tone and tint (so they keep matching the processed picture). Null
// when the copy cannot be made.
std::unique_ptr<CDIB> ApplyImageEffect(const CDIB& source, ImageEffect& effect);
