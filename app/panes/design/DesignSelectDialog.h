#pragma once
// CDesignSelectDialog: the design chooser page. It lists the templates of a
// category (個人, 会社, ユーザー), card orientation and genre as a grid of
// their preview pictures; a click applies the design to the current card.
#include "app/files/DesignTemplates.h"

#include <QWidget>
#include <functional>

class CKadri7View;
class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class DesignGridArea;

class CDesignSelectDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTemplate = 507;
    enum ControlId : int {
        kPersonal = 1064, kCompany = 1066, kUser = 1937, kLandscape = 1075, kPortrait = 1077, kGenre = 2250,
        kSmall = 2041, kStandard = 2042, kLarge = 2043, kAddFavorite = 2234, kListArea = 1055, kScrollBar = 1050,
        kFileName = 2257
    };
    // Called after a design was applied (the sheet forgets its frame) and by
    // お気に入りに追加 with the selected template (unset: the button stays off).
    struct Host {
        std::function<void()> designApplied;
        std::function<void(const CAlbumObj&)> addFavorite;
    };

    CDesignSelectDialog(CKadri7View& view, Host host, QWidget* parent = nullptr);
    ~CDesignSelectDialog() override;

    // Reads the settings again, rebuilds the list and applies the selected
    // template again when one is selected.
    void Refresh();
    // Applies the template of entry index to the current card.
    void ApplySelected(int32_t index);

    int32_t Category() const { return m_category; }
    int32_t Orientation() const { return m_orientation; }
    int32_t GenreIndex() const { return m_genre; }
    int32_t Selection() const { return m_selection; }
    int32_t FirstVisible() const { return m_firstVisible; }
    const design_templates::Grid& GridSize() const { return m_grid; }
    const std::vector<std::unique_ptr<CAlbumObj>>& Entries() const { return m_entries; }
    // The template root (a test gives its own; else found on first use).
    void SetTemplateRoot(std::filesystem::path root) { m_templateRoot = std::move(root); }

    // Controls, for the grid area.
    void ClickAt(QPoint point);
    void ScrollRows(int32_t rows);
    QRect CellRect(int32_t cell) const;
    void PaintArea(QPainter& painter);

private:
    void ReadSettings();
    void FillGenres();
    void RebuildList();
    void UpdateScrollBar();
    void UpdateButtons();
    void OnCategory(int32_t category);
    void OnOrientation(int32_t orientation);
    void OnGenre(int32_t genre);
    void OnThumbSize(int32_t size);
    void OnScroll(int32_t position);
    int32_t& RememberedGenre();

    CKadri7View& m_view;
    Host m_host;
    int32_t m_orientation = -1;
    int32_t m_category = -1;
    int32_t m_genre = -1;
    int32_t m_thumbSize = 1;
    int32_t m_firstVisible = 0;
    int32_t m_selection = -1;
    int32_t m_remembered[4] = {0, 0, 0, 0};
    design_templates::Grid m_grid;
    std::filesystem::path m_templateRoot;
    std::vector<std::unique_ptr<CAlbumObj>> m_entries;

    QButtonGroup* m_categories = nullptr;
    QButtonGroup* m_orientations = nullptr;
    QButtonGroup* m_sizes = nullptr;
    QComboBox* m_genreCombo = nullptr;
    DesignGridArea* m_area = nullptr;
    QScrollBar* m_scroll = nullptr;
    QPushButton* m_favorite = nullptr;
    QLabel* m_fileName = nullptr;
};
