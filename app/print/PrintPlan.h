#pragma once
// What a merged print job needs to know before and while it draws, without a
// printer: how many sheets the job has, which person fills which label of
// which sheet, whether the printer's paper matches the document's, and the
// size of a card side's preview picture.
#include <cstdint>
#include <vector>

// The document's merge settings and the persons' marks as the plan reads
// them.
struct PrintPlanInput {
    bool dataMerge = false;
    bool chosenOnly = false;     // only persons whose print mark is set
    bool severalCards = false;   // cardsPerPerson labels for each person
    int32_t cardsPerPerson = 1;  // stored as 16 bits; 0 or less counts as 1
    bool alternateSides = false; // front and back sheets alternately
    std::vector<uint32_t> labelPrinted; // per label position: non-zero = print
    std::vector<bool> chosen;           // per person in store order
};

class PrintPlan {
public:
    explicit PrintPlan(PrintPlanInput input);

    // Sheets of the job: 1 without merging; at least 1; doubled with front
    // and back alternately.
    int32_t CountPrintPages() const;
    // The person whose data fill label position of sheet (sheets counted
    // without the alternating backs), or -1 when the label is not printed.
    // An index at or beyond the number of persons means nobody fills it.
    int32_t GetPersonIndexForLabel(int32_t sheet, int32_t position) const;
    // Moves index to the next chosen person after it, or to the count.
    static void NextChosenPerson(const std::vector<bool>& chosen, int32_t* index);

    int32_t PrintedLabelsPerSheet() const { return m_printedPerSheet; }
    int32_t CardsPerPerson() const { return m_cards; }

private:
    int32_t PersonCount() const { return int32_t(m_in.chosen.size()); }

    PrintPlanInput m_in;
    int32_t m_cards = 1;
    int32_t m_printedPerSheet = 0;
    std::vector<int32_t> m_printedBefore; // per position: printed positions before it
    std::vector<int32_t> m_chosenIndices;
};

// Cards per person as the job reads the 16-bit document value.
int32_t ClampCardsPerPerson(int32_t stored);

// Paper check of a print job: the printer's paper (its DEVMODE-style code,
// portrait or not, physical size in 0.1 mm, 0 when unknown) against the
// document's paper code, the way its page lies (1 portrait) and sheet size.
struct PrinterPaperFacts {
    int32_t paperCode = 0;
    bool portrait = true;
    int32_t physicalWidth = 0;
    int32_t physicalHeight = 0;
};
struct DocumentPaperFacts {
    int32_t paperCode = 0;
    int32_t orientation = 1;
    double sheetWidth = 0.0;
    double sheetHeight = 0.0;
};
// true when the paper fits without asking the user.
bool PrinterPaperMatches(const PrinterPaperFacts& printer, const DocumentPaperFacts& document);

// The size of a preview picture of a w x h sheet whose longer relative side
// is at most maximum pixels, aspect kept, truncated.
struct ThumbnailSize {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const ThumbnailSize&, const ThumbnailSize&) = default;
};
ThumbnailSize FitThumbnail(int32_t width, int32_t height, int32_t maximum);
