/*
 * Supplies the label tables of contact values, built once on first use and kept for the life of
 * the program. Each literal passes through Sjis while the table is built, so every entry is held
 * in CP932. Callers receive a reference to the shared vector and may keep it.
 */
#include "codes/ContactLabelTables.h"

#include "platform/core/Cp932.h"

namespace {

// Converts the literals in order, so each table keeps the order of its list, with the no-label
// entry last.
std::vector<std::string> LabelList(std::initializer_list<const char*> labels)
{
    std::vector<std::string> out;
    for (const char* label : labels)
        out.push_back(Sjis(label));
    return out;
}

} // namespace

const std::vector<std::string>& ContactLabelTable(int32_t language, int32_t kind)
{
    // Indexed [language][kind]: the first row holds the Japanese tables and the second the English
    // ones, each in ContactKind order from tel to home page. As a function-local static it is
    // built on the first call only, and C++11 makes that initialisation thread-safe.
    static const std::vector<std::string> kTables[2][kContactKinds] = {
        {LabelList({"TEL.", "TEL:", "TEL-", "TEL", "tel.", "tel:", "tel-", "tel", "Tel.", "Tel:", "Tel-", "Tel",
                    "TEL/FAX.", "TEL/FAX:", "TEL/FAX", "Tel/Fax.", "Tel/Fax.", "Tel/Fax:", "TEL&FAX.", "TEL&FAX:",
                    "Tel&Fax.", "Tel&Fax:", "PHONE.", "PHONE:", "PHONE-", "Phone.", "Phone:", "Phone-",
                    "Telephone.", "Telephone:", "電話:", "電話", "でんわ:", "でんわ", "内線:", "内線", "（なし）"}),
         LabelList({"携帯.", "携帯:", "携帯", "携帯電話.", "携帯電話:", "携帯電話", "Handy.", "Handy:", "MOBILE.",
                    "MOBILE:", "EDGE.", "EDGE:", "PHS", "PHS:", "内線:", "内線", "（なし）"}),
         LabelList({"FAX.", "FAX:", "FAX", "Fax.", "Fax:", "Fax", "fax.", "fax:", "fax", "ファックス:", "ファックス",
                    "ファクシミリ:", "ファクシミリ", "内線:", "内線", "（なし）"}),
         LabelList({"E-mail.", "E-mail:", "E-mail", "E-MAIL.", "E-MAIL:", "E-MAIL", "e-mail.", "e-mail:", "e-mail",
                    "メール:", "メール", "電子メール:", "電子メール", "（なし）"}),
         LabelList({"URL.", "URL:", "URL", "http://", "HP.", "HP:", "HP", "hp:", "hp", "HOME PAGE.", "HOME PAGE:",
                    "HOME PAGE", "Home Page.", "Home Page:", "BLOG.", "BLOG:", "BLOG", "blog.", "blog:", "blog",
                    "（なし）"})},
        {LabelList({"TEL.", "TEL:", "TEL-", "TEL", "tel.", "tel:", "tel-", "tel", "Tel.", "Tel:", "Tel-", "Tel",
                    "PHONE.", "PHONE:", "PHONE-", "Phone.", "Phone:", "Phone-", "Telephone.", "Telephone:",
                    "Extension.", "Extension:", "Extension", "EXTENSION.", "EXTENSION:", "EXTENSION", "(none)"}),
         LabelList({"Handy.", "Handy:", "MOBILE.", "MOBILE:", "EDGE.", "EDGE:", "PHS", "PHS:", "MOBILE PHONE.",
                    "MOBILE PHONE:", "MOBILE PHONE", "Mobile Phone.", "Mobile Phone:", "Mobile Phone",
                    "mobile phone.", "mobile phone:", "mobile phone", "Extension.", "Extension:", "Extension",
                    "EXTENSION.", "EXTENSION:", "EXTENSION", "(none)"}),
         LabelList({"FAX:", "FAX", "Fax:", "Fax", "fax", "FACSIMILE:", "FACSIMILE", "Facsimile:", "Facsimile",
                    "facsimile:", "facsimile", "Extension", "Extension:", "EXTENSION", "EXTENSION:", "(none)"}),
         LabelList({"E-mail.", "E-mail:", "E-mail", "E-MAIL.", "E-MAIL:", "E-MAIL", "e-mail.", "e-mail:", "e-mail",
                    "MAIL ADDRESS:", "MAIL ADDRESS", "Mail Address:", "Mail Address", "mail address:",
                    "mail address", "MAIL TO ", "Mail To ", "mail to ", "(none)"}),
         LabelList({"URL:", "URL", "HP:", "HP", "hp:", "hp", "HOME PAGE:", "HOME PAGE", "Home Page:", "Home Page",
                    "home page:", "home page", "BLOG:", "BLOG", "blog:", "blog", "(none)"})}};
    // Any kind outside 0-4, negative ones included, falls back to the e-mail table: kind 7 gives
    // index 3.
    const int32_t k = kind >= 0 && kind < kContactKinds ? kind : kContactMail;
    // Only language 0 selects Japanese; 1, 2 or -1 all give English.
    return kTables[language == 0 ? 0 : 1][k];
}
