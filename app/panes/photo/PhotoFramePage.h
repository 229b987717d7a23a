#pragma once
// CPhotoFramePage: the decorative frame chooser ("飾り枠") of the photo
// sheet and of the design sheet. It shows the product's frames of the first
// album, monochrome or colour, as a grid of thumbnail buttons in three
// sizes; a click makes that frame the card's decorative frame through the
// owning sheet, "枠なし" removes it, "お気に入りに追加" keeps the selected
// frame among the owner's favourites. The frames are read on the first
// activation.
#include "library/FrameCollection.h"

#include <QWidget>

#include <cstdint>
#include <string>

class CAlbumObj;
class QButtonGroup;
class QComboBox;
class QPushButton;
class ThumbButtonGrid;

// What the page asks of the sheet that owns it.
class FramePageOwner {
public:
    virtual ~FramePageOwner() = default;
    // 1 for the photo sheet, 0 for the design sheet: names the settings section.
    virtual int32_t IsPhotoSheet() const = 0;
    // Whether the current card is taller than wide: it is offered the portrait frames.
    virtual bool IsPortraitCard() = 0;
    // Whether the card carries the owner's decorative frame.
    virtual bool HasCurrentFrame() = 0;
    // The frame chosen on the page (CP932 path; empty for none).
    virtual void SetFramePath(const std::string& path) = 0;
    // The page's report: kind 1 after a frame was chosen or removed.
    virtual void PageChanged(int32_t kind, int32_t argument) = 0;
    // "お気に入りに追加" with the selected frame.
    virtual void AddFavoriteFrame(const CAlbumObj& entry) = 0;
};

class CPhotoFramePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 654;
    enum ControlId : int {
        kNoFrame = 2066, kAlbum = 903, kSubAlbum = 905, kAddFavorite = 2234, kMonochrome = 1911, kColour = 1912,
        kSmall = 2041, kStandard = 2042, kLarge = 2043, kColourLabel = 2232, kColourButton = 2088
    };

    CPhotoFramePage(FramePageOwner& owner, QWidget* parent = nullptr);
    ~CPhotoFramePage() override;

    // 0 before the page was set up; else 1 and the selected frame's path
    // (empty with none).
    int32_t GetSelection(std::string& path) const;
    // The owner's frame changed: nothing is selected any more.
    void SyncWithPart();

    // A click on the entry's thumbnail.
    void SelectEntry(int32_t index);
    void OnNoFrame();
    void SetColourMode(int32_t mode);
    void SetThumbSize(int32_t size);
    // "枠なし" follows the owner's frame, "お気に入りに追加" the selection.
    void UpdateButtons();

    int32_t ColourMode() const { return m_colourMode; }
    int32_t Selection() const { return m_selection; }
    bool IsLoaded() const { return m_loaded; }
    const FrameCollection& Frames() const { return m_frames; }
    ThumbButtonGrid* Grid() const { return m_grid; }
    // The settings section of the owner kind.
    static const char* SettingsSection(int32_t photoSheet);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSetActive();
    void LoadFrames();
    void ShowAlbumNames();
    // The package of the album shown read into the grid.
    void ShowShownAlbum();

    FramePageOwner& m_owner;
    // Where the thumbnail size is kept: the owner kind's section, taken at
    // construction, since the page outlives its owner's own part when the
    // owner's widget deletes its children.
    const char* const m_settingsSection;
    FrameCollection m_frames;
    int32_t m_colourMode = FrameCollection::monochrome;
    int32_t m_thumbSize = 1;
    int32_t m_selection = -1;
    std::string m_framePath;
    bool m_loaded = false;
    bool m_initialised = false;

    QButtonGroup* m_modes = nullptr;
    QButtonGroup* m_sizes = nullptr;
    QPushButton* m_noFrame = nullptr;
    QPushButton* m_favorite = nullptr;
    QComboBox* m_album = nullptr;
    QComboBox* m_subAlbum = nullptr;
    ThumbButtonGrid* m_grid = nullptr;
};
