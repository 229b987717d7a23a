#pragma once
// How a photo is turned and sized to cover a card: a landscape picture on a
// portrait card turns by 270 degrees, a portrait picture on a card that is
// not portrait by 90; the box is the card's size, its sides exchanged when
// the picture turns.
#include "framework/geometry/Geometry.h"

#include <cstdint>

int32_t PhotoAngleOnCard(const DPoint& card, int32_t pictureWidth, int32_t pictureHeight);
// The unturned box's width and height.
DPoint PhotoBoxOnCard(const DPoint& card, int32_t pictureWidth, int32_t pictureHeight);
