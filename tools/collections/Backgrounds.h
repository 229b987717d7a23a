#pragma once
// The backgrounds and decorative frames of the collections, drawn at card
// size: 1075 x 650 pixels is 91 x 55 mm at 300 dpi.
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace collections {

constexpr int kCardWidth = 1075;
constexpr int kCardHeight = 650;

// A picture drawn at a size.
struct CardPicture {
    std::string stem;
    std::function<QImage(QSize)> draw;
};

struct BackgroundAlbum {
    std::string name;     // UTF-8
    std::string subAlbum; // UTF-8, empty for a leaf album
    std::string folder;   // below BKG, with "\" between parts
    bool portrait = false;
    bool jpeg = true;     // else PNG
    std::vector<CardPicture> pictures;
};
std::vector<BackgroundAlbum> BackgroundAlbums();

// Frames: black on see-through (monochrome) or coloured, see-through
// areas transparent; PictureFiles flattens them.
std::vector<CardPicture> MonochromeFrames();
std::vector<CardPicture> ColourFrames();

// The sample photograph the frame pages show a frame on.
QImage SamplePhoto();

} // namespace collections
