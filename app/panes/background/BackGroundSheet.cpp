/*
 * Builds the background sheet's six tabs over one BackGroundSheetLogic, whose Target sends commits
 * to the view's SetBackground, takes the card rectangle from the view's shown rectangle and finds
 * the disc through the property sheet's CD search. The pages edit the logic's working copy and
 * commit through it. The colour and gradient pages do so through callbacks that also clear the
 * browsers' selections; the style page uses a host of callbacks that re-show the working copy
 * after a successful commit. ShowWorkingCopy pushes the working copy back into the colour, style
 * and gradient pages after each load or committed picture change.
 */
#include "app/panes/background/BackGroundSheet.h"

#include "app/panes/background/BackGroundColorPage.h"
#include "app/panes/background/BackGroundGradPage.h"
#include "app/panes/background/BackGroundStylePage.h"
#include "app/panes/common/FavoritePage.h"
#include "app/panes/common/PropertySheet.h"
#include "app/panes/common/ViewerPage.h"
#include "framework/params/GradientFill.h"
#include "framework/parts/BackGround.h"
#include "platform/core/ProgramFolders.h"
#include "resources/OwnStrings.h"
#include "resources/StringTable.h"
#include "view/Kadri7View.h"

#include <QProxyStyle>
#include <QTabBar>

namespace {
constexpr int32_t kBackgrounds = 1; // the picture kind of the browsers

// The application's style with tabs that leave less room beside the text.
class NarrowTabsStyle : public QProxyStyle {
public:
    // Only the horizontal space beside a tab's text is narrowed to 8 pixels; every other metric
    // comes from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        return metric == PM_TabBarTabHSpace ? 8 : QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

// The Target lambdas hold the view by reference. m_logic is built in the initializer list, before
// the pages that reach it through m_logic.Working().
CBackGroundSheet::CBackGroundSheet(CKadri7View& view, QWidget* parent)
    : QTabWidget(parent), m_view(view),
      m_logic({[&view](CVxBackGround* background) { return view.SetBackground(background, 0); },
               [&view] { return view.GetShownRect(); },
               [] {
                   // The disc prompt is loaded each time this runs, which is only when OnDisc
                   // looks for a picture below the program's BKG folder.
                   return CVxPropertySheet::FindCdWithIndex(
                       "BKG", "bkg", string_table::Load(own_string::kIllustDiscPrompt));
               }})
{
    // The three browsers take the sheet as their PictureBrowserHost, so a chosen picture comes
    // back through ApplyImageFile or AddFavoriteImage below.
    m_collection = new CViewerPage(CViewerPage::BrowseMode::album, kBackgrounds, *this, m_volumes);
    m_files = new CViewerPage(CViewerPage::BrowseMode::folder, kBackgrounds, *this, m_volumes);
    m_favorites = new CFavoriteImagePage(kBackgrounds, *this, ProgramFolders::UserDataFolder(), this);
    // A solid colour or a gradient leaves the browsers' pictures: none stays chosen.
    m_colour = new CBackGroundColorPage([this](COLORREF colour) {
        m_logic.CommitSolid(colour);
        ClearSelections();
    });
    m_grad = new CBackGroundGradPage([this](const GRADIENT_PARAM& gradient, bool makeGradient) {
        if (makeGradient) {
            m_logic.CommitGradient(gradient);
            ClearSelections();
            return;
        }
        // A reset stores the gradient into the current fill without touching fill.mode, so a
        // picture or solid background keeps its kind; tileSide is kept from the fill, as
        // CommitGradient does.
        FILL_PARAM fill = m_logic.Working()->GetFill();
        GRADIENT_PARAM value = gradient;
        value.tileSide = fill.tileSide;
        PutGradient(fill, value);
        m_logic.Working()->SetFill(fill);
        // CommitPageChange deep-copies the working copy, so the SetFill above is what reaches the
        // card.
        m_logic.CommitPageChange();
    });
    m_style = new CBackGroundStylePage({[this] { return m_logic.Working(); },
                                        [this] {
                                            // A successful commit replaces the working copy with a
                                            // new object, so the pages are re-shown from it.
                                            if (m_logic.CommitPageChange())
                                                ShowWorkingCopy();
                                        },
                                        [this](std::unique_ptr<CVxBackGround> background) {
                                            if (m_logic.CommitAdjusted(std::move(background)))
                                                ShowWorkingCopy();
                                        },
                                        [&view] { return view.GetShownRect(); }});
    // Set once the style page exists and before any commit can run, so every background committed
    // carries the adjustment page's settings.
    m_logic.storeStyle = [this](CVxBackGround& background) { m_style->StoreStyleToObject(background); };
    addTab(m_collection, QStringLiteral("背景集"));
    addTab(m_files, QStringLiteral(" ファイル "));
    addTab(m_favorites, QStringLiteral("お気に入り"));
    addTab(m_colour, QStringLiteral("単色"));
    addTab(m_grad, QStringLiteral("グラデーション"));
    addTab(m_style, QStringLiteral("調整"));
    // Six tabs in a narrow pane: narrower sides than the style's, so that
    // every tab shows at the pane's usual width.
    auto* narrow = new NarrowTabsStyle;
    // QWidget::setStyle does not take ownership, so the tab bar is made the style's parent and
    // deletes it.
    narrow->setParent(tabBar());
    tabBar()->setStyle(narrow);
}

CBackGroundSheet::~CBackGroundSheet() = default;

void CBackGroundSheet::LoadBackground(const CVxBackGround& background)
{
    m_logic.Load(background);
    // Runs before the pages are shown, so a "cover" picture shows as fitting height or width; this
    // is not committed.
    m_logic.ExplicitFit();
    ShowWorkingCopy();
}

void CBackGroundSheet::ShowWorkingCopy()
{
    CVxBackGround& working = *m_logic.Working();
    m_colour->SetCurrentColour(working.GetFill().faceColor);
    m_style->Refresh();
    // Load gives back a different gradient when the stored kind is negative; that value is written
    // into the working copy's fill uncommitted, so a later commit carries what the page shows.
    const GRADIENT_PARAM shown = m_grad->Load(GetGradient(working.GetFill()));
    if (shown != GetGradient(working.GetFill())) {
        FILL_PARAM fill = working.GetFill();
        PutGradient(fill, shown);
        working.SetFill(fill);
    }
    // The browsers keep a selection only while the background is a picture with an image item.
    if (!working.GetImageItem() || working.GetFill().mode != fillPicture)
        ClearSelections();
}

void CBackGroundSheet::ClearSelections()
{
    m_collection->ClearSelection();
    m_files->ClearSelection();
    m_favorites->ClearSelection();
}

void CBackGroundSheet::ApplyImageFile(const std::string& path)
{
    // The pages are re-shown only when the picture was loaded and committed.
    if (m_logic.ApplyImageFile(path))
        ShowWorkingCopy();
}

void CBackGroundSheet::AddFavoriteImage(const CAlbumObj& entry) { m_favorites->AddFavorite(entry); }
