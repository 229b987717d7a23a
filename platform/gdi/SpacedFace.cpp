#include "platform/gdi/SpacedFace.h"

#include "platform/core/ByteStream.h"
#include "platform/core/PathText.h"
#include "platform/core/ProgramFolders.h"
#include "platform/gdi/FontFaces.h"
#include "platform/gdi/GlyphOutline.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace {

struct TableEntry {
    qsizetype record = -1; // offset of the directory record
    quint32 offset = 0;
    quint32 length = 0;
};

quint16 U16(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint16>(data.constData() + at); }
quint32 U32(const QByteArray& data, qsizetype at) { return qFromBigEndian<quint32>(data.constData() + at); }

void Put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

// The directory entry of a table, checked to lie inside the file.
std::optional<TableEntry> FindTable(const QByteArray& data, const char* tag)
{
    if (data.size() < 12)
        return std::nullopt;
    const quint16 tables = U16(data, 4);
    for (quint16 i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > data.size())
            return std::nullopt;
        if (data.mid(record, 4) != QByteArray(tag, 4))
            continue;
        const TableEntry entry{record, U32(data, record + 8), U32(data, record + 12)};
        if (qsizetype(entry.offset) + qsizetype(entry.length) > data.size())
            return std::nullopt;
        return entry;
    }
    return std::nullopt;
}

// A name table of the family alone (family, style, full and PostScript
// names, Windows Unicode), for a face the application registers.
QByteArray NameTable(const QString& family)
{
    QString postScript = family;
    postScript.remove(' ');
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, QStringLiteral("Regular")}, {4, family}, {6, postScript}};
    QByteArray table, strings;
    Put16(table, 0);
    Put16(table, quint16(std::size(names)));
    Put16(table, quint16(6 + 12 * std::size(names)));
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            Put16(utf16, c.unicode());
        for (const quint16 value : {quint16(3), quint16(1), quint16(0x409), id, quint16(utf16.size()),
                                    quint16(strings.size())})
            Put16(table, value);
        strings += utf16;
    }
    return table + strings;
}

// The font file with its advances widened and its names replaced; empty
// when its tables are not where a plain font keeps them.
QByteArray WidenedFont(QByteArray data, int extraSteps, const QString& family)
{
    const quint32 version = data.size() >= 4 ? U32(data, 0) : 0;
    if (version != 0x00010000 && version != 0x4F54544F) // TrueType, "OTTO"
        return {};
    const auto head = FindTable(data, "head"), hhea = FindTable(data, "hhea"), hmtx = FindTable(data, "hmtx"),
               name = FindTable(data, "name");
    if (!head || !hhea || !hmtx || !name || head->length < 54 || hhea->length < 36)
        return {};
    const quint16 unitsPerEm = U16(data, head->offset + 18);
    const quint16 metrics = U16(data, hhea->offset + 34);
    if (unitsPerEm == 0 || quint64(metrics) * 4 > hmtx->length)
        return {};
    const int extra = unitsPerEm * extraSteps / 10;
    for (quint16 i = 0; i < metrics; ++i) {
        const qsizetype at = hmtx->offset + 4 * qsizetype(i);
        qToBigEndian<quint16>(quint16(std::min(0xFFFF, U16(data, at) + extra)), data.data() + at);
    }
    const qsizetype maxAdvance = hhea->offset + 10;
    qToBigEndian<quint16>(quint16(std::min(0xFFFF, U16(data, maxAdvance) + extra)), data.data() + maxAdvance);
    // The new name table goes at the end, where the directory now points.
    while (data.size() % 4)
        data.append('\0');
    const QByteArray names = NameTable(family);
    qToBigEndian<quint32>(quint32(data.size()), data.data() + name->record + 8);
    qToBigEndian<quint32>(quint32(names.size()), data.data() + name->record + 12);
    data.append(names);
    return data;
}

// The registered copies, removed when the program ends.
std::vector<std::unique_ptr<QTemporaryFile>>& SpacedFiles()
{
    static std::vector<std::unique_ptr<QTemporaryFile>> files;
    return files;
}

std::mutex& MadeMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The families made, by the face and the widening they were made from.
std::map<std::pair<QString, int>, QString>& Made()
{
    static std::map<std::pair<QString, int>, QString> made;
    return made;
}

// The face file widened, read whole; empty when it cannot be read or made.
QByteArray WidenedFile(const std::filesystem::path& source, int extraSteps, const QString& name)
{
    QFile file;
    if (!path_text::OpenRegularFileForQt(file, source))
        return {};
    // Read with room for the new names, so the face is never copied.
    QByteArray data;
    data.reserve(file.size() + 4096);
    data.resize(file.size());
    if (file.read(data.data(), data.size()) != data.size())
        return {};
    return WidenedFont(std::move(data), extraSteps, name);
}

// Widened copies are kept between runs in the user's cache folder: making
// one reads and writes the whole face. A copy is named after the face
// file, the widening and the file's size and time, so a face that is
// replaced gets a new copy; empty without a face file or cache folder.
std::filesystem::path KeptCopyPath(const QString& family, const std::filesystem::path& source, int extraSteps)
{
    std::error_code sizeError, timeError;
    const auto size = std::filesystem::file_size(source, sizeError);
    const auto time = std::filesystem::last_write_time(source, timeError);
    const std::filesystem::path cache = ProgramFolders::UserCacheFolder();
    if (source.empty() || sizeError || timeError || !cache.is_absolute())
        return {};
    const auto key = [](const QString& text) {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16).toStdString();
    };
    const QString face = family + '\n' + path_text::ForQt(source) + '\n' + QString::number(extraSteps);
    const QString stamp = QString::number(qulonglong(size)) + '\n' + QString::number(qlonglong(time.time_since_epoch().count()));
    return cache / "faces" / (key(face) + "-" + key(stamp) + ".ttf");
}

// Writes a copy whole under its name (another run finds a whole file or
// none), in place of the copies made of older files of the same face.
bool KeepCopy(const std::filesystem::path& kept, const QByteArray& font)
{
    std::error_code error;
    std::filesystem::create_directories(kept.parent_path(), error);
    const std::span<const uint8_t> whole(reinterpret_cast<const uint8_t*>(font.constData()), std::size_t(font.size()));
    if (!WritePiecesAtomically(kept, {&whole, 1}))
        return false;
    const std::string face = kept.filename().string().substr(0, kept.filename().string().find('-') + 1);
    for (const auto& entry : std::filesystem::directory_iterator(kept.parent_path(), error)) {
        const std::string other = entry.path().filename().string();
        if (other != kept.filename().string() && other.rfind(face, 0) == 0)
            std::filesystem::remove(entry.path(), error);
    }
    return true;
}

// Registers a copy whose family is name; a file that holds another face
// (or none) is given back.
bool RegisterCopy(const QString& path, const QString& name)
{
    if (!QFile::exists(path))
        return false;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    if (QFontDatabase::applicationFontFamilies(id).contains(name))
        return true;
    QFontDatabase::removeApplicationFont(id);
    return false;
}

// The installed face's name in Latin letters where it has one: a spaced
// face is named after it, so that every locale makes and keeps the same
// copy and documents name it in plain PostScript letters.
QString LatinName(const QString& family)
{
    const InstalledFace* face = FindInstalledFace(family);
    if (!face)
        return family;
    for (const QString& name : face->names)
        if (std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; }))
            return name;
    return family;
}

} // namespace

bool IsSpacedFamily(const QString& family)
{
    std::lock_guard lock(MadeMutex());
    for (const auto& [source, spaced] : Made())
        if (!spaced.isEmpty() && spaced == family)
            return true;
    return false;
}

QString SpacedFamily(const QString& installedFamily, int extraSteps)
{
    if (extraSteps < 1 || extraSteps > 10)
        return {};
    // Named before the lock: reading the installed faces asks IsSpacedFamily.
    const QString family = LatinName(installedFamily);
    std::lock_guard lock(MadeMutex());
    auto& made = Made();
    const auto found = made.find({family, extraSteps});
    if (found != made.end())
        return found->second;
    const QString name = family + QStringLiteral("-Spaced") + QString::number(extraSteps * 10);
    const std::filesystem::path source = FontFileForFamily(family);
    const std::filesystem::path kept = KeptCopyPath(family, source, extraSteps);
    QString spaced;
    if (!kept.empty() && RegisterCopy(path_text::ForQt(kept), name)) {
        spaced = name;
    } else if (const QByteArray font = WidenedFile(source, extraSteps, name); !font.isEmpty()) {
        if (!kept.empty() && KeepCopy(kept, font) && RegisterCopy(path_text::ForQt(kept), name)) {
            spaced = name;
        } else {
            // Without a cache folder, a file of the run's own.
            auto copy = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kadri-face-XXXXXX.ttf"));
            if (copy->open() && copy->write(font) == font.size() && copy->flush() &&
                RegisterCopy(copy->fileName(), name)) {
                spaced = name;
                SpacedFiles().push_back(std::move(copy));
            }
        }
    }
    made.emplace(std::make_pair(family, extraSteps), spaced);
    return spaced;
}
