#pragma once
// QR_DATA and the QR data texts: a contact, a mail, a bookmark or plain text
// in the DoCoMo forms ("MECARD:", "MATMSG:", "MEBKM:") or the SoftBank forms
// ("MEMORY:", "MAILTO:", a bare URL line), with the preparation and checks
// of each field.
#include "codes/QrSettings.h"

#include <array>
#include <cstdint>
#include <string>

class GdiDC;

// Kinds of QR data.
enum QrDataKind : int32_t { qrContact = 0, qrMail = 1, qrBookmark = 2, qrText = 3 };

// A kind and ten CP932 strings. Slots (index 0 is slot 1):
//  contact: name, reading, TEL1, TEL2, e-mail 1, e-mail 2, memo;
//  mail: address, subject, body; bookmark: URL, title; text: the text.
struct QR_DATA {
    int32_t kind = qrContact;
    std::array<std::string, 10> fields;
    friend bool operator==(const QR_DATA&, const QR_DATA&) = default;
};

// The data text of the record in the family of settings.phoneBookForm (0
// DoCoMo, any other value SoftBank), or "" when the data are empty or
// invalid. With a DC the text is also trial-rendered through the QR control
// (the version raised on the copy while it does not fit and automatic
// version is on); that does not change the result.
std::string BuildQrText(GdiDC* dc, QR_SETTINGS settings, QR_DATA data);

bool IsQrDataValid(const QR_SETTINGS& settings, const QR_DATA& data);
bool HasQrData(const QR_DATA& data);
bool CheckQrFields(const QR_DATA& data);

// The builders of the four kinds; form 0 is DoCoMo, any other SoftBank.
std::string BuildContactQr(int32_t form, const QR_DATA& data);
std::string BuildMailQr(int32_t form, const QR_DATA& data);
std::string BuildBookmarkQr(int32_t form, const QR_DATA& data);
std::string BuildTextQr(int32_t form, const QR_DATA& data);

// A backslash before every backslash, ";", ":" and, when asked, ",".
void EscapeQrField(std::string& text, bool comma);

// Field preparation, in place.
void EscapeMecardName(std::string& text);
void CleanMemoryName(std::string& text);
void PrepareReading(std::string& text, int32_t limit);
void EscapeMecardMail(std::string& text);
void CleanMemoryMail(std::string& text);
void CleanPhoneNumber(std::string& text);

// Character checks.
bool IsPhoneText(const std::string& text);
bool IsMailText(const std::string& text);
bool IsUrlText(const std::string& text);
bool IsSingleByteText(const std::string& text);

// Removes a label such as "TEL:" from the start of a contact value. language
// 0 Japanese, else English; field 0 phone, 1 mobile, any other e-mail. The
// longest label the value begins with is removed; a value that is just a
// label, or begins with none, is left as it is.
void StripContactLabel(int32_t language, int32_t field, std::string& text);
