#pragma once
// The business card users merge most, for the print tests and benchmarks: 91 × 55 mm
// on the default 10-up A4 sheet, one design on both sides: a filled bar,
// company, department, a bold name, its reading, the postal code and the
// address, phone, e-mail, a QR code of the e-mail and a CODE 39 of the
// person's ID.
#include <filesystem>

class CKadri7Doc;
class CProfileStore;

namespace business_card {

// The design on both sides of doc, one person a label; the print job
// prints the fronts, as the command line does.
bool MakeDocument(CKadri7Doc& doc);

// A picture file as the card's background on both sides, as the background
// pane sets one (stretched over the card, its near-white left out on paper).
bool AddBackground(CKadri7Doc& doc, const std::filesystem::path& picture);

// A picture file as a 40 x 30 mm picture at the card's right bottom corner,
// on both sides.
bool AddPhoto(CKadri7Doc& doc, const std::filesystem::path& picture);

// The persons of a CSV file in make-persons.py's columns (a header line,
// then ID, Company, Title, Name, Kana, Zip, Address, Tel, Email) into store,
// as a user imports them, every one chosen for printing.
bool ImportPersons(const std::filesystem::path& csv, CProfileStore& store);

} // namespace business_card
