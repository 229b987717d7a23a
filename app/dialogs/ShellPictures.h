#pragma once
// The pictures of the application shell, drawn by the program: the splash
// (369), the start guide's background (395), its areas in their normal and
// highlighted forms (360-393), the open-file area of the new-design form
// (394), and the "no preview" picture of the open dialog (320).
#include <QPixmap>
#include <cstdint>

namespace shell_picture {
constexpr uint32_t kNoPreview = 320;
constexpr uint32_t kSplash = 369;

// The picture with the resource number, made on first use and kept for the
// run; a null pixmap for an unknown number.
const QPixmap& Get(uint32_t id);
} // namespace shell_picture
