#pragma once

// The table the language files are filled from: one row per translated text
// (context, source text), one column per language, and the languages whose
// wording has been reviewed. Line breaks and tabs are written \n and \t, a
// backslash \\; lines that begin with # are notes.

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class TranslationTable
{
public:
    using Key = QPair<QString, QString>;   // context, source text

    // Reads the table; false with a reason in error when the file cannot be
    // read or a row does not have a cell for every column.
    bool read(const QString& path, QString* error);

    const QStringList& languages() const { return m_languages; }
    const QVector<Key>& keys() const { return m_keys; }
    bool contains(const Key& key) const { return m_rows.contains(key); }
    // Empty when the row or the language is not in the table.
    QString translation(const Key& key, const QString& language) const;
    bool reviewed(const Key& key, const QString& language) const;

    static QString unescape(const QString& cell);

private:
    struct Row {
        QStringList translations;   // in the order of m_languages
        QStringList reviewed;
    };
    QStringList m_languages;
    QVector<Key> m_keys;
    QHash<Key, Row> m_rows;
};
