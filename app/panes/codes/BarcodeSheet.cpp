/*
 * Connects the barcode page to the document's linear barcode objects through a BARCODE_SETTINGS
 * record and a bound-part tracker. Loading a selected barcode fills the record and reloads the
 * page. Each page change is validated silently and, when it alters the object, applied after an
 * undo snapshot. Without a bound barcode the page's values wait for InsertNew, which validates
 * them with messages and hands a new object to the document.
 */
#include "app/panes/codes/BarcodeSheet.h"

#include "app/document/Kadri7Doc.h"
#include "app/panes/codes/BarcodeDialog.h"
#include "codes/BarcodeParts.h"

#include <QTabWidget>
#include <memory>

namespace {
CVxBarcodeParts* AsLinearBarcode(CVxParts* part)
{
    auto* barcode = dynamic_cast<CVxBarcodeParts*>(part);
    // Parts with the QR symbology answer nullptr, like parts that are not barcodes.
    return barcode && barcode->symbology != kBarcodeSymbologyQr ? barcode : nullptr;
}
} // namespace

CBarcodeSheet::CBarcodeSheet(CKadri7Doc& document, QWidget* parent)
    : CVxPropertySheet(QString(), parent, 0), m_doc(document),
      m_current(document, [this] { OnSelectionChanged(m_current.Get()); }), m_page(new CBarcodeDialog(*this))
{
    AddPage(m_page, QStringLiteral("設定"));
    if (CVxBarcodeParts* selected = AsLinearBarcode(m_doc.GetSingleSelectedPart()))
        LoadFromPart(selected);
    else
        m_page->Reload(m_settings);
}

CBarcodeSheet::~CBarcodeSheet() = default;

void CBarcodeSheet::ResetSettings() { m_settings = BARCODE_SETTINGS::Defaults(); }

void CBarcodeSheet::ApplyToPart(CVxParts* part)
{
    CVxBarcodeParts* barcode = AsLinearBarcode(part);
    if (barcode && m_page->ApplyToSettings(m_settings))
        m_settings.ApplyTo(*barcode);
}

void CBarcodeSheet::LoadFromPart(CVxParts* part)
{
    CVxBarcodeParts* barcode = AsLinearBarcode(part);
    if (!barcode)
        return;
    m_current.Bind(barcode);
    m_settings = BARCODE_SETTINGS::FromPart(*barcode);
    m_page->Reload(m_settings);
}

void CBarcodeSheet::OnSelectionChanged(CVxParts* part)
{
    if (AsLinearBarcode(part)) {
        LoadFromPart(part);
        return;
    }
    m_current.Unbind();
    if (part)
        return; // another kind: the values stay for the next barcode
    ResetSettings();
    m_page->Reload(m_settings);
}

void CBarcodeSheet::OnPageChanged(int32_t, int32_t)
{
    CVxBarcodeParts* barcode = AsLinearBarcode(m_current.Get());
    if (!barcode)
        return;
    // Only a page whose every value passes changes the object: no undo step
    // for a change that cannot be applied.
    BARCODE_SETTINGS settings = m_settings;
    // A failing page or an unchanged object gets neither an undo step nor an update.
    if (!m_page->State().ApplyToSettings(settings, false) || BARCODE_SETTINGS::FromPart(*barcode) == settings)
        return;
    m_doc.SaveUndoSnapshot();
    m_settings = settings;
    m_settings.ApplyTo(*barcode);
    m_doc.UpdatePartAfterEdit(barcode, 0);
}

int32_t CBarcodeSheet::IsEditFocused() { return m_page->IsEditFocused() ? 1 : 0; }

int32_t CBarcodeSheet::InsertNew()
{
    if (!m_page->ApplyToSettings(m_settings))
        return 0;
    auto barcode = std::make_unique<CVxBarcodeParts>();
    m_settings.ApplyTo(*barcode);
    // If the document refuses the object, the unique_ptr still owns and deletes it.
    if (!m_doc.InsertBarcodePart(barcode.get()))
        return 0;
    CVxBarcodeParts* inserted = barcode.release(); // the card owns it now
    m_current.Bind(inserted);
    return 1;
}
