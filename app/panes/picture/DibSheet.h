#pragma once
// CDibSheet: the image adjustment sheet. Kind 0 lives in the picture pane:
// the three picture browsers, and while a picture object is bound its
// border, transparency, cut-out, tone and block-effect pages, every change
// going into the object at once. Kind 2 edits the picture of a merge frame
// (the same pages and the fit page, no browsers). Kind 1 is the modal
// "画質調整" dialog: transparency and tone of a picture handed in.
#include "app/document/BoundPart.h"
#include "app/panes/picture/DibPage.h"
#include "app/panes/picture/DibSheetModel.h"
#include "app/panes/common/PropertySheet.h"

#include <QDialog>
#include <array>
#include <string>

class CAlbumObj;
class CBlockEffectPage;
class CFavoriteImagePage;
class CKadri7Doc;
class CViewerPage;
class CVxImageParts;
class PictureBrowserHost;
class VolumeSource;

class CDibSheet : public CVxPropertySheet {
    Q_OBJECT
public:
    // Kinds 0 and 2: the pane's sheet on the document; the browsing pages of
    // kind 0 hand their requests to host. Kind 1: document and host null.
    CDibSheet(const QString& caption, int32_t kind, CKadri7Doc* document, PictureBrowserHost* host,
              const VolumeSource* volumes, QWidget* parent);
    ~CDibSheet() override;

    void LoadFromPart(CVxParts* part) override;
    void ApplyToPart(CVxParts* part) override;
    void OnSelectionChanged(CVxParts* part) override;
    void OnPageChanged(int32_t kind, int32_t argument) override;
    CVxParts* GetBoundPart() override { return nullptr; }
    int32_t GetSheetKind() override { return m_model.Kind(); }
    int32_t IsEditFocused() override;

    // The path chosen on the active browsing page; empty on any other page.
    std::string GetSelectedPath() const;
    // Kind 0: the bound picture object, or null.
    CVxImageParts* GetBoundPicture() const;
    // "FrmSample.jpg" of the data folder into the sample picture; 1 when read.
    int32_t LoadSamplePicture();
    void AddFavoriteImage(const CAlbumObj& entry);

    DibSheetModel& Model() { return m_model; }
    CViewerPage* ThumbPage() const { return m_thumbs; }
    CViewerPage* FilePage() const { return m_files; }
    CFavoriteImagePage* FavoritePage() const { return m_favorites; }
    CDibPage* AdjustmentPage(CDibPage::Slot slot) const { return m_adjust[size_t(slot)]; }
    CBlockEffectPage* EffectPage() const { return m_effectPage; }

    // Kind 1: the picture the pages preview, and the pages reloaded from the record.
    void SetSourcePicture(const CDIB* picture);

private:
    QWidget* PageWidget(DibSheetModel::Page page) const;
    QString PageTitle(DibSheetModel::Page page) const;
    // The tabs as the model lists the pages; the pages taken out lose their
    // initialised state.
    void SyncTabs();
    void BindPages(const CutoutPolygonList* masks);
    void ReloadPages();
    void StorePages();
    // The object bound now (picture or merge frame), or null.
    CVxParts* Bound() const;
    // The standard ratio of the bound picture, its first corner kept.
    void RestoreStandardRatio(CVxImageParts& picture);

    CKadri7Doc* m_doc;
    DibSheetModel m_model;
    std::unique_ptr<BoundPart> m_bound;
    CViewerPage* m_thumbs = nullptr;
    CViewerPage* m_files = nullptr;
    CFavoriteImagePage* m_favorites = nullptr;
    std::array<CDibPage*, 5> m_adjust{};
    CBlockEffectPage* m_effectPage = nullptr;
};

// The modal "画質調整" dialog: a kind-1 sheet with OK and キャンセル.
class CDibQualityDialog : public QDialog {
    Q_OBJECT
public:
    CDibQualityDialog(const ImageEffect& record, const CDIB* picture, QWidget* parent);
    CDibSheet& Sheet() const { return *m_sheet; }

private:
    CDibSheet* m_sheet;
};

// Shows the dialog on the picture with the record; on OK the record takes
// the edited values and 1 is returned, else 0 and the record is untouched.
int32_t RunImageQualityDialog(ImageEffect& record, const CDIB* picture, QWidget* parent);
