#pragma once
// CWMF: one illustration in Windows metafile (WMF) or enhanced metafile (EMF)
// form as a block of bytes, with its bounding box and the units of that box.
// It reads metafile files, stores itself in archives, plays itself into a DC
// and renders itself into a packed DIB.
#include "framework/bitmap/PictureIoResult.h"
#include "platform/core/RuntimeClass.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/MetafilePlayer.h"

#include <cstdint>
#include <filesystem>
#include <vector>

class CVxFile;
class GdiDC;

class CWMF : public Serializable {
    KADRI_DECLARE_CLASS(CWMF)

public:
    enum Kind : int32_t { windowsMetafile = 0, enhancedMetafile = 1 };
    static constexpr uint16_t kDefaultUnitsPerInch = 100;

    CWMF() = default;
    ~CWMF() override { Clear(); }
    CWMF(const CWMF&) = delete;
    CWMF& operator=(const CWMF&) = delete;

    // Frees the bits and returns to the empty state.
    void Clear();
    // A copy of the other holder; 1, or 0 when memory ran out (this one is
    // then empty).
    BOOL Copy(const CWMF& other);
    // Reads a metafile file: an EMF when the path ends in ".EMF" (any case),
    // else a WMF with or without the placeable header.
    PictureIoResult ReadFile(const std::filesystem::path& path);
    // Reads a metafile file of the kind given (found from its content).
    PictureIoResult ReadFile(const std::filesystem::path& path, Kind kind);
    // Plays the metafile into the rectangle (logical units of the DC). The
    // DC's state is kept. Nothing is drawn for an empty holder.
    PlayResult Play(GdiDC& dc, const RECT& rect) const;
    // Renders the box at the given resolution into a new 24-bit packed DIB on
    // white: ok, noMemory, or badBlock when there is nothing to render.
    PictureIoResult RenderToDib(int32_t dpiX, int32_t dpiY, std::vector<uint8_t>& dib) const;
    void Serialize(Archive& ar) override;

    int32_t GetKind() const { return m_kind; }
    RECT GetBox() const { return {m_left, m_top, m_right, m_bottom}; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    uint16_t GetUnitsPerInch() const { return m_unitsPerInch; }
    DWORD GetByteCount() const { return m_byteCount; }
    const std::vector<uint8_t>& GetBits() const { return m_bits; }

private:
    PictureIoResult ReadWindowsMetafile(CVxFile& file);
    PictureIoResult ReadEnhancedMetafile(CVxFile& file);
    void SetBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t unitsPerInch);

    int32_t m_kind = windowsMetafile;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint16_t m_unitsPerInch = kDefaultUnitsPerInch;
    DWORD m_byteCount = 0;
    std::vector<uint8_t> m_bits; // empty when the holder is empty
};
