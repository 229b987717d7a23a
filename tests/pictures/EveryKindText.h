#pragma once
// A laid-out text object for the every-kind document; built in its own file
// because the text object's and the merge frame's headers do not mix.
class CVxParts;

namespace picture_test {
CVxParts* NewTextObject();
} // namespace picture_test
