#pragma once
// The text of a settings file in the INI form Qt's settings read and write,
// so that files of either stay readable by the other: "[section]" lines and
// "key=value" lines in UTF-8; section names and keys escape other
// characters than letters, digits, "_", "-" and "." as %XX or %UXXXX and "/"
// as "\"; a value is quoted when its spaces or ",", ";" or "=" need it and
// escapes control characters, quotes and backslashes C style; a value
// starting with "@" is written with one more. Values are plain strings.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class IniText {
public:
    // Reads text; lines that are neither a section nor a key are skipped.
    static IniText Parse(const QByteArray& text);
    QByteArray Format() const;

    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Changes the value, or adds it at the end of its section (a new
    // section goes at the end).
    void Set(const QString& section, const QString& key, const QString& value);
    void Remove(const QString& section, const QString& key);

private:
    struct Section {
        QString name; // "" for keys outside any section
        std::vector<std::pair<QString, QString>> values;
    };
    Section* Find(const QString& section);

    std::vector<Section> m_sections;
};
