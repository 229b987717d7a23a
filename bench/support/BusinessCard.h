#pragma once
// The business card users merge most, for the print benchmarks: 91 × 55 mm
// on the default 10-up A4 sheet, one design on both sides: a filled bar,
// company, department, a bold name, its reading, the postal code and the
// address, phone, e-mail, a QR code of the e-mail and a CODE 39 of the
// person's ID; persons from make-persons.py imported as a user imports them.
#include <filesystem>

class CKadri7Doc;
class CProfileStore;

namespace business_card {

// The design on both sides of doc, one person a label; the print job
// prints the fronts, as the command line does.
bool MakeDocument(CKadri7Doc& doc);

// The count persons of make-persons.py into store, as a user imports them,
// every one chosen for printing.
bool ImportPersons(int count, CProfileStore& store);

// Where the generator's files are kept between runs.
std::filesystem::path PersonsFolder();

} // namespace business_card
