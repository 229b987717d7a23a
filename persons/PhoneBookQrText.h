#pragma once
// The phone-book QR text of a person: the contact forms the store hands to
// merge frames and QR objects.
#include <cstdint>
#include <string>

namespace person_qr {

// The texts of a contact, CP932.
struct Contact {
    std::string name, reading, tel1, tel2, mail1, mail2, memo;
};

enum Form : int32_t { mecard = 0, memory = 1 };

// Cuts a leading contact label off text: the longest label of the
// language's table for the kind (0 telephone, 1 mobile, else e-mail) with
// which text begins ("Tel/Fax:03" gives "03"). A text equal to a label
// stays; group is not read.
void StripContactLabel(int32_t group, int32_t language, int32_t kind, std::string& text);

// "MECARD:N:…;SOUND:…;TEL:…;TEL:…;EMAIL:…;EMAIL:…;NOTE:…;;" (each part only
// when its value is not empty; "\", ";", ":" and "," escaped) or the MEMORY
// form, one "KEY:value" CR LF line per value, starting with "MEMORY:" and
// the memo.
std::string BuildContactText(const Contact& contact, Form form);

} // namespace person_qr
