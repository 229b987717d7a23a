/*
 * Reads a stored face name field and builds the field to write back, cutting names with cp932::Cut
 * to 31 bytes so that a zero terminator always fits.
 */
#include "framework/strings/FaceNameField.h"

#include "platform/core/Cp932.h"
#include "platform/gdi/FontFaces.h"

#include <cstring>

std::string FitFaceName(const std::string& face) { return cp932::Cut(face, kFaceFieldBytes - 1); }

std::string FaceNameOfField(const char* field) { return FitFaceName(FaceField(field, kFaceFieldBytes)); }

FaceNameField FaceNameField::FromBytes(const uint8_t* field)
{
    FaceNameField read;
    std::memcpy(read.m_bytes.data(), field, kFaceFieldBytes);
    return read;
}

FaceNameField::Bytes FaceNameField::BytesFor(const std::string& name) const
{
    const std::string fitted = FitFaceName(name);
    // An unchanged name writes the read bytes back as they were, anything after the terminator
    // included.
    if (Name() == fitted)
        return m_bytes;
    Bytes fresh{};
    std::memcpy(fresh.data(), fitted.data(), fitted.size());
    return fresh;
}
