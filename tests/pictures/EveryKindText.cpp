/*
 * Builds the laid-out text object and hands it back as a raw pointer the caller then owns.
 */
#include "EveryKindText.h"

#include "../text_object/TextTestSupport.h"

namespace picture_test {
CVxParts* NewTextObject() { return text_test::MakeText("山田", DRect{-300, -200, 0, -100}).release(); }
} // namespace picture_test
