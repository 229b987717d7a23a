#pragma once
// Installed font faces (through fontconfig) and the face substitution table
// that maps the Windows face names documents store to installed faces.
#include "platform/core/WinTypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t LF_FACESIZE = 32;
constexpr int32_t LF_FULLFACESIZE = 64;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr LONG FW_NORMAL = 400;

// The font description of an enumerated face; text fields are CP932 and
// zero-terminated.
struct LOGFONTA {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTA) == 60);

struct ENUMLOGFONTA {
    LOGFONTA elfLogFont;
    char elfFullName[LF_FULLFACESIZE] = {};
    char elfStyle[LF_FACESIZE] = {};
};
static_assert(sizeof(ENUMLOGFONTA) == 156);

// Copies CP932 text into a fixed field, cut on a character boundary so that
// the terminator always fits.
void CopyFaceField(char* field, std::size_t fieldSize, std::string_view cp932Text);
// The text of a zero-terminated fixed field.
std::string FaceField(const char* field, std::size_t fieldSize);

// One installed scalable font family (TrueType or OpenType outlines).
struct InstalledFace {
    // The name the locale prefers (fontconfig's first: 「IPA明朝」 under a
    // Japanese locale, "IPAMincho" under others), which is the name Qt
    // knows the family by.
    QString family;
    // The family's name in each language it has one in, family first.
    QStringList names;
    QString fullName;
    QString style;
    bool japanese = false;
    bool fixedPitch = false;
};

// The installed scalable families, one entry each, ordered by family.
// Read once and kept; RefreshInstalledFaces reads them again.
const std::vector<InstalledFace>& InstalledFaces();
void RefreshInstalledFaces();
// The installed face known by name in any of its languages, ignoring
// case, or null.
const InstalledFace* FindInstalledFace(const QString& name);
bool IsFaceInstalled(const QString& name);
// The name Qt knows the installed face of that name by (its name in the
// locale's language), or the name itself when no face has it.
QString InstalledFamilyName(const QString& name);

// One line of the substitution table: a Windows face name (CP932) and the
// installed families to use for it, best first.
struct FaceSubstitute {
    std::string windowsName;
    std::vector<QString> targets;
};

// Parses the table text (UTF-8): "Windows name = family, family …" per line;
// blank lines and lines starting with ";" or "#" are skipped, as are lines
// without "=" or without a name. The name "*" gives the fallback for faces
// nobody knows.
std::vector<FaceSubstitute> ParseFaceSubstitutes(std::string_view utf8Text);

// The table of the program data folder ("FaceSubstitutes.txt"), read once.
const std::vector<FaceSubstitute>& FaceSubstitutes();
// Replaces the table (tests) or, with null, reads the file again on next use.
void SetFaceSubstitutes(const std::vector<FaceSubstitute>* table);

// The family (as the locale names it) of the table entry's first installed
// target, whichever of its names the table gives, or an empty string.
QString InstalledTarget(const FaceSubstitute& entry);

// The installed family to draw a stored face name with, named as Qt knows
// it: the face itself when installed under any of its names, else its table
// entry's first installed target, else the fallback entry's, else an empty
// string (let Qt choose).
QString ResolveFaceName(std::string_view storedFace);

// How a font list names a stored face: the name itself when it is
// installed, else the name marked with the family that draws it in its
// place ("HG行書体 → IPAPMincho"), so that the list says what will print.
QString ShownFaceName(std::string_view storedFace);
