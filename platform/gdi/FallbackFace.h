#pragma once
// The face that draws a character the chosen face lacks, as a desktop does
// for the same text: the first outline face of fontconfig's sort for a
// Japanese text holding the character. Apart from the resolution of face
// names: a document's face stays the face it names, only the characters
// that face lacks come from here.
#include <QString>
#include <string>

struct FallbackFace {
    std::string file; // empty when no installed face has the character
    int index = 0;    // the face within the file
    QString family;
};

// The answer for a character, asked of fontconfig once a run.
const FallbackFace& FallbackFaceFor(char32_t character);
