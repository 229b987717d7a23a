#pragma once
// What the picture browser and favourites pages ask of the pane that hosts
// them: inserting the chosen illustration into the card, making a chosen
// picture the card background, and keeping an entry as a favourite.
#include <string>

class CAlbumObj;

class PictureBrowserHost {
public:
    virtual ~PictureBrowserHost() = default;
    // A double click on an illustration: insert the picture (CP932 path).
    virtual void InsertChosenPicture(const std::string& path) = 0;
    // A background chosen: it becomes the card's background at once (the
    // favourite frames and designs are applied through it too).
    virtual void ApplyImageFile(const std::string& path) = 0;
    // "お気に入りに追加": the host's favourites page takes a copy.
    virtual void AddFavoriteImage(const CAlbumObj& entry) = 0;
};
