#pragma once
// The picture loaders: JPEG, PNG, GIF and TIFF files, or such files held in
// memory, decoded into packed DIBs. Palette pictures keep the depth of their
// table (1, 4 or 8 bits, so 1-bit pictures stay recolourable), grey pictures
// become 8 bits, all others 24 bits; transparency is dropped. Results:
// ok, readFailed (did not open), badHeader (not a picture of the kind),
// badBlock (damaged picture), noMemory.
#include "framework/bitmap/PackedDib.h"
#include "framework/bitmap/PictureIoResult.h"
#include "platform/outside/ImageReader.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

PictureIoResult LoadJPEG(const std::filesystem::path& path, DibBlock& out);
PictureIoResult LoadPNG(const std::filesystem::path& path, DibBlock& out);
// The same with the picture's transparency as a mask block for
// CDIBEX2::MakeMask: alpha per colour index for a palette picture, an alpha
// plane for others; empty when every pixel is opaque.
// within: as for image_reader::DecodeFile, the size a larger picture is
// decoded to at most (none: the whole picture).
PictureIoResult LoadPNG(const std::filesystem::path& path, DibBlock& out, std::vector<uint8_t>& transparency,
                        QSize within = {});
// transparentIndex: the palette index Qt marks transparent, else -1.
PictureIoResult LoadGIF(const std::filesystem::path& path, DibBlock& out, int32_t& transparentIndex,
                        QSize within = {});
PictureIoResult LoadTIFF(const std::filesystem::path& path, DibBlock& out);

// Any of the formats above, read by the given reader or by content.
PictureIoResult LoadPictureFile(const std::filesystem::path& path, image_reader::Format format, DibBlock& out,
                                QSize within = {});
PictureIoResult LoadPictureBytes(std::span<const uint8_t> bytes, image_reader::Format format, DibBlock& out);
