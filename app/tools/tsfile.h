#pragma once

// A Qt Linguist translation source (.ts) as lupdate writes it: contexts of
// messages, each a source text with its translation. Read and written again
// in lupdate's layout, so the files keep small diffs.

#include <QString>
#include <QVector>

struct TsMessage {
    QString source;
    QString comment;       // disambiguation, kept as it is
    QString translation;
    bool unfinished = false;
};

struct TsContext {
    QString name;
    QVector<TsMessage> messages;
};

struct TsFile {
    QString language;
    QString sourceLanguage;
    QVector<TsContext> contexts;

    // False with a reason in error for a file that cannot be read or parsed.
    bool read(const QString& path, QString* error);
    bool write(const QString& path, QString* error) const;
};
