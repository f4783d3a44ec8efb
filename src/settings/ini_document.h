#pragma once

// An INI document held in memory, as the settings file and the settings store
// are kept: sections of "key=value" lines, section and key names compared
// without regard to case. Changing a value keeps every other line where it was,
// byte for byte: sections and keys the program does not know, comments, blank
// lines and the spelling of names survive a rewrite. On disk the text is
// Windows-1252 with CR LF. A UTF-8 byte-order mark at the start is skipped and
// written back; whatever follows a Ctrl-Z is not read but is written back
// unchanged after the lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace agenda {

class TIniDocument {
public:
    TIniDocument() = default;

    // Every byte string reads: a line that is neither a section header nor
    // "key=value" is kept as it is and means nothing.
    static TIniDocument FromBytes(QByteArrayView bytes);
    static TIniDocument FromLines(const QStringList &lines);
    // The file's document. A missing file gives an empty document; a file that
    // exists but cannot be read or is not read (not a regular file, too large)
    // gives nothing and the reason.
    // read, when given, receives the file's bytes (nothing: no file).
    static std::optional<TIniDocument> Load(const QString &path, QString *error = nullptr,
                                            std::optional<QByteArray> *read = nullptr);

    // The lines the document means (without the mark and the tail).
    QStringList Lines() const;
    // The whole file: the mark, the lines, the tail.
    QByteArray Bytes() const;
    // Writes the whole document to device; false, with the device's error text,
    // when a write fails.
    bool WriteTo(QIODevice &device, QString *error = nullptr) const;
    // Through a temporary file renamed over the old one once complete: a failed
    // save leaves the previous file as it was.
    bool Save(const QString &path, QString *error = nullptr) const;

    bool HasSection(const QString &section) const;
    bool HasKey(const QString &section, const QString &key) const;
    std::optional<QString> Value(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &fallback = QString()) const;
    // Where a key that the section lacks goes: right after the key after, or
    // else right before the key before, or else after the section's last key.
    struct TPlace {
        QString after;
        QString before;
    };
    // Replaces the value in place, or adds the key (see TPlace), adding the
    // section at the end when it is missing. Line breaks in value become
    // blanks: a value is one line.
    void SetValue(const QString &section, const QString &key, const QString &value, const TPlace &place = {});
    void RemoveKey(const QString &section, const QString &key);
    // Adds the section, empty, at the end unless the document has it.
    void AddSection(const QString &section);
    // Removes the section's keys and comments but keeps its header (and the
    // blank lines after it) in place, so that keys written afterwards land
    // where the section was.
    void ClearSection(const QString &section);
    // Removes the section with its header.
    void EraseSection(const QString &section);
    // Removes every section; the mark and the tail, which the program does
    // not read, stay.
    void Clear() { m_sections.clear(); }

    // Section names in document order (a name given twice is listed once).
    QStringList SectionNames() const;
    // The section's keys in document order.
    QStringList Keys(const QString &section) const;

    friend bool operator==(const TIniDocument &, const TIniDocument &) = default;

private:
    struct Line {
        QString raw; // the line as read
        QString key; // empty: not an entry
        QString value;
        bool changed = false; // written from key and value instead of raw
        bool Blank() const { return key.isEmpty() && raw.trimmed().isEmpty(); }
        friend bool operator==(const Line &, const Line &) = default;
    };
    struct Section {
        QString name;
        bool hasHeader = false; // false only for the lines before the first header
        QString header;
        std::vector<Line> lines;
        // The first line of each key, by its case-folded name, made on the
        // first look-up and dropped when lines move: a settings file holds tens
        // of thousands of remanent events, each read and written by its key.
        mutable std::unordered_map<QString, size_t> index;
        mutable bool indexed = false;
        void Forget() const
        {
            index.clear();
            indexed = false;
        }
        friend bool operator==(const Section &a, const Section &b)
        {
            return a.name == b.name && a.hasHeader == b.hasHeader && a.header == b.header && a.lines == b.lines;
        }
    };

    static QString foldedName(const QString &name);
    static const Line *findInSection(const Section &s, const QString &key);
    Line *findLine(const QString &section, const QString &key);
    const Line *findLine(const QString &section, const QString &key) const;
    Section &sectionNamed(const QString &name);
    static bool sameName(const QString &a, const QString &b);

    std::vector<Section> m_sections;
    bool m_byteOrderMark = false;
    QByteArray m_tail; // from the first Ctrl-Z on
};

} // namespace agenda
