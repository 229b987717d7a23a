/*
 * Implements the widget-free rules of the QR sheet's pages. QrDataPageState moves the family, the
 * kind and the kind's leading fields between a page and the records, and decides how choosing a
 * family changes the kind. QrPropertyPageState keeps a working copy of QR_SETTINGS, applies size
 * presets, version and cell-size input, and formats the cell size and resulting size as text. Both
 * states are loaded from the sheet's records and stored back by their pages.
 */
#include "app/panes/codes/QrSheetLogic.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {
// How many texts of the record, from the first, each kind uses.
constexpr int32_t kSlotCount[] = {7, 3, 2, 1};

// Keeps a kind inside the range that indexes kSlotCount and the labels; e.g. a stored kind of 9
// becomes qrText.
int32_t ValidKind(int32_t kind) { return std::clamp(kind, int32_t(qrContact), int32_t(qrText)); }

// Accepts only digits with at most one dot, so signs, exponents and "1.5.2" fail; the 1e-9 margin
// lets 0.35 and 1.00 pass despite double rounding in the conversion.
bool IsCellNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    std::size_t dots = 0;
    for (const char c : text) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    if (dots > 1)
        return false;
    value = c_number::ToDouble(text);
    return value >= QrPropertyPageState::kMinCell - 1e-9 && value <= QrPropertyPageState::kMaxCell + 1e-9;
}
} // namespace

void QrDataPageState::Load(const QR_SETTINGS& settings, const QR_DATA& data)
{
    family = std::clamp(settings.phoneBookForm, int32_t(qrFamilyDocomo), int32_t(qrFamilyGeneral));
    kind = ValidKind(data.kind);
    // Cleared first, so slots past the kind's count hold empty strings rather than texts of an
    // earlier load.
    texts = {};
    for (int32_t i = 0; i < kSlotCount[kind]; ++i)
        texts[std::size_t(i)] = data.fields[std::size_t(i)];
}

void QrDataPageState::Store(QR_SETTINGS& settings, QR_DATA& data) const
{
    settings.phoneBookForm = family;
    data.kind = kind;
    // The kind here is always one set through Load, ChooseKind or ChooseFamily, which set only
    // clamped or named kinds, so kSlotCount is indexed in range.
    for (int32_t i = 0; i < kSlotCount[kind]; ++i)
        data.fields[std::size_t(i)] = texts[std::size_t(i)];
}

bool QrDataPageState::ChooseFamily(int32_t chosen)
{
    if (chosen == family)
        return false;
    const int32_t previous = family;
    family = chosen;
    // E.g. Softbank to Docomo keeps a bookmark kind, Docomo to 汎用 forces text, and 汎用 to Softbank
    // gives contact.
    if (family == qrFamilyGeneral)
        kind = qrText;
    else if (previous == qrFamilyGeneral)
        kind = qrContact;
    return true;
}

bool QrDataPageState::ChooseKind(int32_t chosen)
{
    if (family == qrFamilyGeneral || chosen == kind)
        return false;
    kind = ValidKind(chosen);
    return true;
}

std::array<std::string, QrDataPageState::kSlots> QrDataPageState::Labels() const
{
    switch (kind) {
    case qrContact: return {"名前", "フリガナ", "TEL1", "TEL2", "e-MAIL1", "e-MAIL2", "メモ"};
    case qrMail: return {"e-MAIL", "件名", "本文", "", "", "", ""};
    // The title slot has a label only under Docomo, matching ShownSlots, which hides that edit for
    // other families.
    case qrBookmark: return {"URL", family == qrFamilyDocomo ? "タイトル" : "", "", "", "", "", ""};
    default: return {"テキスト", "", "", "", "", "", ""};
    }
}

int32_t QrDataPageState::ShownSlots() const
{
    if (kind == qrBookmark && family != qrFamilyDocomo)
        return 1;
    return kSlotCount[kind];
}

void QrPropertyPageState::Load(const QR_SETTINGS& settings) { work = settings; }

void QrPropertyPageState::Store(QR_SETTINGS& settings) const
{
    settings.errorLevel = work.errorLevel;
    settings.version = work.version;
    settings.sizeKind = work.sizeKind;
    settings.moduleSize = work.moduleSize;
    settings.quietZone = work.quietZone;
    settings.autoVersion = work.autoVersion;
    settings.fillWhite = work.fillWhite;
}

bool QrPropertyPageState::ChooseSize(int32_t kind)
{
    if (kind == work.sizeKind || kind < 0 || kind > 3)
        return false;
    // Kinds 0-2 apply a preset; 3 records only the kind and leaves level, version and cell size
    // for the user to set.
    if (kind < 3)
        SetQrSizePreset(work, kind, 1);
    else
        work.sizeKind = kind;
    return true;
}

bool QrPropertyPageState::ChooseVersion(int32_t version)
{
    if (version == work.version || version < 1 || version > 10)
        return false;
    work.version = version;
    return true;
}

bool QrPropertyPageState::TypeCellSize(const std::string& text)
{
    double value = 0;
    if (!IsCellNumber(text, value))
        return false;
    // The value is stored after a round trip through two-decimal text, so it equals what CellText
    // shows.
    work.moduleSize = c_number::ToDouble(c_number::Fixed(value, 2));
    return true;
}

std::optional<std::string> QrPropertyPageState::Spin(int32_t steps) const
{
    // The step starts from the shown text and does not change the working copy; the caller's
    // setText feeds the result back through TypeCellSize. E.g. 0.99 with +3 clamps to 1.00.
    const double current = c_number::ToDouble(CellText());
    const double moved = std::clamp(current + steps * 0.01, kMinCell, kMaxCell);
    const std::string text = c_number::Fixed(moved, 2);
    if (text == CellText())
        return std::nullopt;
    return text;
}

std::string QrPropertyPageState::SizeLabel() const
{
    const std::string side = c_number::Fixed(work.GetQrSize(false) / 10, 2);
    return side + " × " + side + " mm";
}

std::string QrPropertyPageState::CellText() const { return c_number::Fixed(work.moduleSize, 2); }
