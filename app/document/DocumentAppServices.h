#pragma once
// What the document asks of the application object: the settings and the
// paper for a new document, the installed faces it stores, the printer
// set-up for its paper, the person store and the printer back-end. The
// application implements it and registers itself with the document.
#include "paper/FormData.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class CFontFaceList;
class CKadri7Doc;

// The paper chosen for the next new document, with its orientation and
// same-design choice.
struct NewDocumentRecord {
    FORMDATA paper;
    int32_t horizontal = 1;
    int32_t oneCardPerBlock = 1;
};

// Printer back-end kinds.
constexpr int32_t kBackEndPlain = 0;
constexpr int32_t kBackEndEpson = 256;
constexpr int32_t kBackEndBj = 512;

class DocumentAppServices {
public:
    // --- New documents ----------------------------------------------------
    // The record for the next new document, or null.
    virtual const NewDocumentRecord* GetNewDocumentRecord() = 0;
    // New-document settings: several persons, no person data, photo mode.
    virtual int32_t GetSeveralPersonsSetting() = 0;
    virtual int32_t GetWithoutPersonDataSetting() = 0;
    virtual int32_t GetPhotoModeSetting() = 0;
    virtual void SetupPrinterForDocument(CKadri7Doc& document) = 0;

    // --- Files ------------------------------------------------------------
    // The installed faces every saved document carries; null for none.
    virtual const CFontFaceList* GetInstalledFaces() = 0;
    virtual std::filesystem::path GetDocumentsFolder() = 0;
    // The save-as dialog: the proposed name, the filter and its extension,
    // the initial folder; nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseSavePath(const std::filesystem::path& proposed,
                                                                const std::string& filter,
                                                                const std::string& extension,
                                                                const std::filesystem::path& folder) = 0;
    // The document was saved as its own file (its path and title are the
    // saved file's now).
    virtual void DocumentSaved(CKadri7Doc& document) = 0;
    // Shows a tool button pressed or released.
    virtual void SetToolButtonChecked(int32_t command, int32_t checked) = 0;

    // --- Persons ----------------------------------------------------------
    virtual int32_t GetPersonCount() = 0;
    // Whether at least one person is marked for printing.
    virtual int32_t AnyPersonSelected() = 0;
    virtual int32_t HasCurrentPerson() = 0;
    // The name chooser on the persons: 1 when the user confirmed a choice,
    // 0 when cancelled.
    virtual int32_t SelectPersonRecord() = 0;

    // --- Printer ----------------------------------------------------------
    virtual int32_t GetBackEndKind() = 0;
    virtual int32_t IsRollPaper(const FORMDATA& paper) = 0;
    virtual int32_t IsPhotoPaper(const FORMDATA& paper) = 0;
    // The driver extension's answers: roll printing, photo paper.
    virtual int32_t ExtensionPrintsRoll() = 0;
    virtual int32_t ExtensionPhotoPaper(const FORMDATA& paper) = 0;

protected:
    ~DocumentAppServices() = default;
};
