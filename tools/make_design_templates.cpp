// Builds the program's own design templates into <data>/Template/名刺: three
// or more business cards in each genre folder of the personal and company
// rows, landscape 91 × 55 mm and portrait 55 × 91 mm. Each card carries the
// merge frames of a person's card (name and reading, title, company, postal
// code and address, phone, e-mail) with lines and shapes, and is written as a
// document whose preview the view draws. The output is the same on every run.
#include "app/document/Kadri7Doc.h"
#include "framework/bitmap/DibQImage.h"
#include "framework/bitmap/ImageEffect.h"
#include "framework/parts/PartsPage.h"
#include "platform/core/Cp932.h"
#include "platform/core/Profile.h"
#include "pictures/ImageParts.h"
#include "shapes/FigParts.h"
#include "text/FrameParts.h"
#include "view/Kadri7View.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Sjis(const char* text) { return cp932::FromUtf8(text); }
fs::path U8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

constexpr COLORREF Rgb(int r, int g, int b) { return COLORREF(r | (g << 8) | (b << 16)); }

// The colours of one card: the main colour, a light tint and the text.
struct Palette {
    COLORREF main, tint, text;
};
const Palette kNavy{Rgb(0x1F, 0x3A, 0x68), Rgb(0xE4, 0xEA, 0xF4), Rgb(0x22, 0x22, 0x22)};
const Palette kIndigo{Rgb(0x26, 0x3F, 0x8C), Rgb(0xE8, 0xEC, 0xF8), Rgb(0x1A, 0x1A, 0x2A)};
const Palette kGreen{Rgb(0x2E, 0x6B, 0x4A), Rgb(0xE6, 0xF2, 0xEA), Rgb(0x22, 0x2A, 0x22)};
const Palette kSakura{Rgb(0xC8, 0x5A, 0x7A), Rgb(0xFB, 0xEA, 0xF0), Rgb(0x3A, 0x22, 0x2A)};
const Palette kVermilion{Rgb(0xC0, 0x3A, 0x2B), Rgb(0xFA, 0xEC, 0xE6), Rgb(0x2A, 0x20, 0x1E)};
const Palette kGold{Rgb(0xA8, 0x82, 0x3A), Rgb(0xF7, 0xF1, 0xE2), Rgb(0x2E, 0x28, 0x1E)};
const Palette kGrey{Rgb(0x55, 0x5A, 0x60), Rgb(0xEE, 0xEF, 0xF0), Rgb(0x20, 0x20, 0x20)};
const Palette kTeal{Rgb(0x1E, 0x7A, 0x82), Rgb(0xE2, 0xF3, 0xF4), Rgb(0x1E, 0x26, 0x28)};

// Which address fields a card uses: the company's or the person's own.
struct Fields {
    bool company;
};

// A card being built: its half sizes (0.1 mm, centre at 0) and its parts.
class CardBuilder {
public:
    CardBuilder(CVxPartsPage& card, double halfWidth, double halfHeight, const Palette& palette, Fields fields)
        : w(halfWidth), h(halfHeight), p(palette), m_card(card), m_fields(fields)
    {
    }

    // A shape without outline, filled with one colour.
    CVxFigParts* Shape(const DRect& box, COLORREF colour, int32_t kind = figRect)
    {
        FILL_PARAM fill;
        fill.mode = fillSolid;
        fill.faceColor = colour;
        return AddShape(box, fill, kind, lineNone, 0, 0);
    }
    // A shape filled with a two-colour gradient at an angle.
    CVxFigParts* Gradient(const DRect& box, COLORREF from, COLORREF to, double angle, int32_t kind = figRect)
    {
        FILL_PARAM fill;
        fill.mode = fillGradient;
        fill.gradientAngle = angle;
        fill.stopColors[0] = from;
        fill.stopColors[1] = to;
        return AddShape(box, fill, kind, lineNone, 0, 0);
    }
    // An outline only.
    CVxFigParts* Outline(const DRect& box, COLORREF colour, double width, int32_t kind = figRect,
                         int32_t style = lineSolid)
    {
        return AddShape(box, FILL_PARAM{}, kind, style, width, colour);
    }
    // A thin horizontal or vertical rule.
    void Rule(double x1, double y1, double x2, double y2, COLORREF colour, double thickness = 4)
    {
        Shape(x1 == x2 ? DRect{x1 - thickness / 2, y1, x1 + thickness / 2, y2}
                       : DRect{x1, y1 - thickness / 2, x2, y1 + thickness / 2},
              colour);
    }

    // A merge frame of a person's field with the sample text the preview shows.
    CVxFrameParts* Field(const DRect& box, int32_t group, int32_t item, const char* sample, int16_t size,
                         int32_t alignment = 0, bool vertical = false)
    {
        CVxFrameParts* frame = NewFrame(box, size, alignment, vertical);
        frame->SetItemGroup(group);
        frame->SetItemIndex(item);
        frame->SetItemText(Sjis(sample));
        return frame;
    }
    // Text of the design itself (the word "PHOTO" in a photo area).
    CVxFrameParts* Label(const DRect& box, const char* text, int16_t size, int32_t alignment = 0,
                         bool vertical = false)
    {
        CVxFrameParts* frame = NewFrame(box, size, alignment, vertical);
        frame->SetItemGroup(frameFreeText);
        frame->SetFreeText(Sjis(text));
        return frame;
    }

    CVxFrameParts* Name(const DRect& box, int16_t size, int32_t alignment = 0, bool vertical = false)
    {
        CVxFrameParts* name = Field(box, frameNameJapanese, 0, "山田 太郎", size, alignment, vertical);
        name->Style().fontJapanese.style |= 1;
        name->Style().charSpacing = 40;
        return name;
    }
    CVxFrameParts* Reading(const DRect& box, int16_t size, int32_t alignment = 0, bool vertical = false)
    {
        return Field(box, frameNameJapanese, 1, "やまだ たろう", size, alignment, vertical);
    }
    CVxFrameParts* Company(const DRect& box, int16_t size, int32_t alignment = 0, bool vertical = false)
    {
        return Field(box, frameCompanyJapanese, 0, "株式会社 山田企画", size, alignment, vertical);
    }
    CVxFrameParts* Title(const DRect& box, int16_t size, int32_t alignment = 0, bool vertical = false)
    {
        return Field(box, frameCompanyJapanese, 4, "営業部 課長", size, alignment, vertical);
    }
    // Postal code, address, phone and e-mail, one line each from top.
    void Contact(double left, double top, double right, double line, int16_t size, int32_t alignment = 0)
    {
        const int32_t group = m_fields.company ? frameCompanyJapanese : framePersonalJapanese;
        const int32_t items[] = {m_fields.company ? 5 : 0, m_fields.company ? 6 : 1, m_fields.company ? 8 : 3,
                                 m_fields.company ? 11 : 6};
        // The phone and e-mail frames put their own "TEL." and "E-mail." before the number.
        const char* samples[] = {"〒100-0001", "東京都千代田区千代田1-1-1", "TEL.03-1234-5678", "E-mail.yamada@example.jp"};
        for (int i = 0; i < 4; ++i)
            Field({left, top + i * line, right, top + (i + 1) * line}, group, items[i], samples[i], size, alignment);
    }

    // The same written top to bottom, one column each from the right; the
    // e-mail address reads across below them, from left.
    void ContactVertical(double left, double right, double top, double bottom, double column, int16_t size)
    {
        const int32_t group = m_fields.company ? frameCompanyJapanese : framePersonalJapanese;
        const int32_t items[] = {m_fields.company ? 5 : 0, m_fields.company ? 6 : 1, m_fields.company ? 8 : 3,
                                 m_fields.company ? 11 : 6};
        const char* samples[] = {"〒100-0001", "東京都千代田区千代田1-1-1", "TEL.03-1234-5678", "E-mail.yamada@example.jp"};
        for (int i = 0; i < 4; ++i) {
            const double x = right - (i + 1) * column;
            if (i == 3)
                Field({left, bottom + 10, right, bottom + 45}, group, items[i], samples[i], size);
            else
                Field({x, top, x + column, bottom}, group, items[i], samples[i], size, 0, true);
        }
    }

    // A picture of the program's illustration collection (a file below
    // ILLUST), its white left out so that the card shows through.
    void Illustration(const DRect& box, const char* file)
    {
        const QImage picture(QString::fromStdString((m_illustrations / U8(file)).string()));
        if (picture.isNull())
            throw std::runtime_error(std::string("no illustration ") + file);
        QImage flat(picture.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter(&flat).drawImage(0, 0, picture);
        auto* part = new CVxImageParts;
        if (!part->SetPictureDib(DibFromQImage(flat))) {
            delete part;
            throw std::runtime_error(std::string("illustration not taken: ") + file);
        }
        part->SetRectPoints(box);
        part->RecalcPoints();
        ImageEffect effect;
        effect.flags = kEffectTransparent;
        effect.transparentColors[0] = RGB(255, 255, 255);
        part->SetParam(propImageEffect, &effect, 0);
        m_card.AddPart(part);
    }

    const double w, h;
    const Palette& p;
    static inline fs::path m_illustrations;

private:
    CVxFigParts* AddShape(const DRect& box, const FILL_PARAM& fill, int32_t kind, int32_t lineStyle, double width,
                          COLORREF colour)
    {
        auto* shape = new CVxFigParts;
        shape->SetRectPoints(box);
        shape->RecalcPoints();
        shape->SetKind(kind);
        LINE_PARAM line;
        line.style = lineStyle;
        line.width = width;
        line.color = colour;
        FIGSHAPE_PARAM figure = DefaultFigShape();
        if (kind == figRoundRect)
            figure.point1 = {12, 12};
        shape->SetBlocks(line, ARROW_PARAM{}, fill, figure);
        m_card.AddPart(shape);
        return shape;
    }
    CVxFrameParts* NewFrame(const DRect& box, int16_t size, int32_t alignment, bool vertical)
    {
        auto* frame = new CVxFrameParts;
        frame->SetRectPoints(box);
        frame->RecalcPoints();
        frame->Style().sizeMode = 2;
        frame->Style().size = size;
        frame->Style().alignment = alignment;
        frame->Style().direction = vertical ? 0 : 1;
        frame->Style().fill.color = p.text;
        m_card.AddPart(frame);
        return frame;
    }

    CVxPartsPage& m_card;
    Fields m_fields;
};

using Layout = std::function<void(CardBuilder&)>;

// --- Landscape layouts (910 × 550) -----------------------------------------

// A band down the left edge, the name in the middle over a rule.
void LeftBand(CardBuilder& c)
{
    c.Shape({-c.w, -c.h, -c.w + 70, c.h}, c.p.main);
    c.Shape({-c.w + 78, -c.h, -c.w + 86, c.h}, c.p.tint);
    c.Company({-340, -230, 420, -180}, 95);
    c.Title({-340, -130, 200, -95}, 80);
    c.Reading({-340, -90, 200, -60}, 65);
    c.Name({-340, -60, 300, 30}, 220);
    c.Rule(-340, 45, 420, 45, c.p.main);
    c.Contact(-340, 70, 420, 40, 70);
}

// A bar across the top holding the company, the rest centred.
void TopBar(CardBuilder& c)
{
    c.Shape({-c.w, -c.h, c.w, -c.h + 110}, c.p.main);
    CVxFrameParts* company = c.Company({-400, -c.h + 25, 400, -c.h + 85}, 100, 1);
    company->Style().fill.color = 0xFFFFFF;
    c.Title({-400, -130, 400, -95}, 80, 1);
    c.Name({-400, -90, 400, 5}, 230, 1);
    c.Reading({-400, 5, 400, 40}, 65, 1);
    c.Rule(-120, 60, 120, 60, c.p.main, 3);
    c.Contact(-400, 80, 400, 40, 68, 1);
}

// A gradient panel on the right third, a circle on its edge.
void GradientPanel(CardBuilder& c)
{
    c.Gradient({200, -c.h, c.w, c.h}, c.p.tint, c.p.main, 90);
    c.Shape({150, -50, 250, 50}, c.p.main, figEllipse);
    c.Company({-420, -235, 140, -185}, 90);
    c.Title({-420, -140, 140, -105}, 78);
    c.Name({-420, -100, 140, -10}, 210);
    c.Reading({-420, -10, 140, 25}, 62);
    c.Rule(-420, 50, 100, 50, c.p.main, 3);
    c.Contact(-420, 75, 140, 40, 68);
}

// A pale gradient over the whole card in a rounded border.
void FullCard(CardBuilder& c)
{
    c.Gradient({-c.w, -c.h, c.w, c.h}, 0xFFFFFF, c.p.tint, 135);
    c.Outline({-c.w + 25, -c.h + 25, c.w - 25, c.h - 25}, c.p.main, 6, figRoundRect);
    c.Shape({-c.w + 60, -c.h + 60, -c.w + 90, -c.h + 90}, c.p.main, figEllipse);
    c.Company({-330, -210, 400, -160}, 90);
    c.Title({-330, -120, 400, -85}, 78, 1);
    c.Name({-330, -85, 400, 10}, 220, 1);
    c.Reading({-330, 10, 400, 45}, 62, 1);
    c.Contact(-330, 70, 400, 38, 66);
    c.Illustration({c.w - 150, c.h - 150, c.w - 35, c.h - 35},
                   &c.p == &kSakura ? "corners/桜の角.png"
                   : &c.p == &kGreen ? "corners/葉の角.png"
                                      : "corners/二重線の角.png");
}

// A photo area on the left, the text on the right.
void PhotoLeft(CardBuilder& c)
{
    c.Shape({-c.w + 40, -c.h + 40, -90, c.h - 40}, c.p.tint, figRoundRect);
    c.Outline({-c.w + 40, -c.h + 40, -90, c.h - 40}, c.p.main, 3, figRoundRect, lineDash);
    c.Label({-c.w + 40, -30, -90, 30}, "PHOTO", 90, 1)->Style().fill.color = c.p.main;
    c.Shape({-60, -c.h + 40, -52, c.h - 40}, c.p.main);
    c.Company({-30, -225, 430, -180}, 85);
    c.Title({-30, -140, 430, -105}, 75);
    c.Name({-30, -100, 430, -10}, 200);
    c.Reading({-30, -10, 430, 25}, 60);
    c.Contact(-30, 75, 430, 38, 64);
}

// Text only, between two thin rules.
void Simple(CardBuilder& c)
{
    c.Company({-420, -235, 420, -190}, 90);
    c.Rule(-420, -175, 420, -175, c.p.main, 3);
    c.Title({-420, -130, 420, -95}, 78, 1);
    c.Name({-420, -95, 420, 5}, 230, 1);
    c.Reading({-420, 5, 420, 40}, 62, 1);
    c.Rule(-420, 70, 420, 70, c.p.main, 3);
    c.Contact(-420, 85, 420, 38, 66, 1);
}

// --- Portrait layouts (550 × 910) ------------------------------------------

// Written top to bottom: the name at the right, the address to its left.
void VerticalName(CardBuilder& c)
{
    c.Shape({c.w - 40, -c.h, c.w, c.h}, c.p.main);
    c.Company({140, -400, 200, 200}, 80, 0, true);
    c.Title({70, -320, 125, 100}, 72, 0, true);
    c.Reading({35, -360, 70, 200}, 55, 0, true);
    c.Name({-80, -380, 35, 200}, 210, 0, true);
    c.Rule(-110, -380, -110, 300, c.p.main, 3);
    c.ContactVertical(-c.w + 40, -120, -380, 300, 45, 58);
    c.Shape({-c.w + 40, -c.h + 40, -c.w + 70, -c.h + 70}, c.p.main, figEllipse);
}

// Centred lines under a band at the top.
void PortraitBand(CardBuilder& c)
{
    c.Gradient({-c.w, -c.h, c.w, -c.h + 200}, c.p.main, c.p.tint, 90);
    CVxFrameParts* company = c.Company({-240, -c.h + 60, 240, -c.h + 120}, 80, 1);
    company->Style().fill.color = 0xFFFFFF;
    c.Title({-240, -150, 240, -110}, 72, 1);
    c.Name({-240, -100, 240, 0}, 190, 1);
    c.Reading({-240, 0, 240, 40}, 58, 1);
    c.Rule(-80, 80, 80, 80, c.p.main, 3);
    c.Contact(-240, 140, 240, 45, 60, 1);
}

// A photo area at the top, the text below it.
void PortraitPhoto(CardBuilder& c)
{
    c.Shape({-c.w + 45, -c.h + 45, c.w - 45, -60}, c.p.tint, figRoundRect);
    c.Outline({-c.w + 45, -c.h + 45, c.w - 45, -60}, c.p.main, 3, figRoundRect, lineDash);
    c.Label({-200, -290, 200, -220}, "PHOTO", 90, 1)->Style().fill.color = c.p.main;
    c.Title({-240, -30, 240, 5}, 62, 1);
    c.Name({-240, 5, 240, 95}, 170, 1);
    c.Reading({-240, 95, 240, 130}, 55, 1);
    c.Company({-240, 160, 240, 200}, 65, 1);
    c.Contact(-240, 230, 240, 42, 56, 1);
}

struct Design {
    const char* category; // 個人 or 会社
    bool portrait;
    const char* genre;
    const char* name;
    Layout layout;
    const Palette* palette;
};

const Design kDesigns[] = {
    {"個人", false, "1_デザイナーズ", "藍の帯", LeftBand, &kIndigo},
    {"個人", false, "1_デザイナーズ", "金のグラデーション", GradientPanel, &kGold},
    {"個人", false, "1_デザイナーズ", "朱の見出し", TopBar, &kVermilion},
    {"個人", false, "2_バラエティ", "桜の縁取り", FullCard, &kSakura},
    {"個人", false, "2_バラエティ", "若葉の見出し", TopBar, &kGreen},
    {"個人", false, "2_バラエティ", "青緑の帯", LeftBand, &kTeal},
    {"個人", false, "3_フォトデザイン", "写真 藍", PhotoLeft, &kIndigo},
    {"個人", false, "3_フォトデザイン", "写真 桜", PhotoLeft, &kSakura},
    {"個人", false, "3_フォトデザイン", "写真 若葉", PhotoLeft, &kGreen},
    {"個人", false, "4_カード", "カード 金", FullCard, &kGold},
    {"個人", false, "4_カード", "カード 青緑", FullCard, &kTeal},
    {"個人", false, "4_カード", "カード 朱", FullCard, &kVermilion},
    {"個人", true, "1_バラエティ", "縦書き 藍", VerticalName, &kIndigo},
    {"個人", true, "1_バラエティ", "縦 桜の見出し", PortraitBand, &kSakura},
    {"個人", true, "1_バラエティ", "縦書き 朱", VerticalName, &kVermilion},
    {"個人", true, "2_フォトデザイン", "縦 写真 若葉", PortraitPhoto, &kGreen},
    {"個人", true, "2_フォトデザイン", "縦 写真 桜", PortraitPhoto, &kSakura},
    {"個人", true, "2_フォトデザイン", "縦 写真 金", PortraitPhoto, &kGold},
    {"会社", false, "1_デザイナーズ", "紺の帯", LeftBand, &kNavy},
    {"会社", false, "1_デザイナーズ", "紺のグラデーション", GradientPanel, &kNavy},
    {"会社", false, "1_デザイナーズ", "青緑のグラデーション", GradientPanel, &kTeal},
    {"会社", false, "2_シンプル", "シンプル 紺", Simple, &kNavy},
    {"会社", false, "2_シンプル", "シンプル 灰", Simple, &kGrey},
    {"会社", false, "2_シンプル", "シンプル 緑", Simple, &kGreen},
    {"会社", false, "3_バラエティ", "紺の見出し", TopBar, &kNavy},
    {"会社", false, "3_バラエティ", "灰の帯", LeftBand, &kGrey},
    {"会社", false, "3_バラエティ", "朱のグラデーション", GradientPanel, &kVermilion},
    {"会社", false, "4_カード", "カード 紺", FullCard, &kNavy},
    {"会社", false, "4_カード", "カード 灰", FullCard, &kGrey},
    {"会社", false, "4_カード", "カード 緑", FullCard, &kGreen},
    {"会社", true, "1_シンプル", "縦書き 紺", VerticalName, &kNavy},
    {"会社", true, "1_シンプル", "縦 灰の見出し", PortraitBand, &kGrey},
    {"会社", true, "1_シンプル", "縦書き 灰", VerticalName, &kGrey},
    {"会社", true, "2_バラエティ", "縦 紺の見出し", PortraitBand, &kNavy},
    {"会社", true, "2_バラエティ", "縦書き 青緑", VerticalName, &kTeal},
    {"会社", true, "2_バラエティ", "縦 朱の見出し", PortraitBand, &kVermilion},
};

bool WriteDesign(const Design& design, const fs::path& root, Profile& profile)
{
    const DPoint size = design.portrait ? DPoint{550, 910} : DPoint{910, 550};
    CKadri7Doc doc;
    doc.Paper() = CKadri7Doc::DesignPaper(size);
    doc.SetHorizontal(design.portrait ? 0 : 1);
    doc.ResetCards(0);
    CardBuilder builder(*doc.FrontCards()[0], size.x / 2, size.y / 2, *design.palette,
                        Fields{std::string(design.category) == "会社"});
    design.layout(builder);
    CKadri7View view(doc, nullptr, profile);
    view.ResetToFirstCard(0);
    const fs::path folder = root / U8("名刺") / U8(design.category) / U8(design.portrait ? "縦長" : "横長") /
                            U8(design.genre);
    fs::create_directories(folder);
    if (!doc.DoSave(folder / U8(std::string(design.name) + ".DSF"))) {
        std::fprintf(stderr, "%s could not be written\n", design.name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_design_templates <data folder>\n");
        return 2;
    }
    const fs::path root = fs::path(argv[1]) / "Template";
    CardBuilder::m_illustrations = fs::path(argv[1]) / "ILLUST";
    // A settings folder of its own, so that the user's settings (the preview
    // size among them) do not reach the output.
    const fs::path home = fs::path(argv[1]).parent_path() / "design-templates-home";
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::error_code error;
    fs::remove_all(root / U8("名刺"), error);
    try {
        for (const Design& design : kDesigns)
            if (!WriteDesign(design, root, Profile::User()))
                return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_design_templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
