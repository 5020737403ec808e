/*
 * Parses the tab-separated table into rows keyed by context and source text, keeps the keys in
 * file order and answers lookups. read() empties all three members first, then the header line
 * sets the languages and each later line adds one row. translation() and reviewed() search only
 * what read() left there, and a read that fails partway leaves the earlier rows in place, so its
 * result must be checked.
 */
#include "translationtable.h"

#include <QFile>

namespace {

const int FixedColumns = 3;   // context, source, reviewed

} // namespace

// A backslash is taken together with the character after it, so an escaped backslash cannot start
// another escape: the cell a\\nb gives a, a backslash, n and b, with no line break.
QString TranslationTable::unescape(const QString& cell)
{
    QString out;
    out.reserve(cell.size());
    for (int i = 0; i < cell.size(); ++i) {
        const QChar c = cell.at(i);
        // A backslash at the very end has no partner and is kept; the test also keeps at(++i) in
        // range.
        if (c != QLatin1Char('\\') || i + 1 == cell.size()) {
            out += c;
            continue;
        }
        const QChar next = cell.at(++i);
        if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += next;
    }
    return out;
}

bool TranslationTable::read(const QString& path, QString* error)
{
    m_languages.clear();
    m_keys.clear();
    m_rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    int lineNumber = 0;
    bool header = true;
    while (!file.atEnd()) {
        ++lineNumber;
        QString line = QString::fromUtf8(file.readLine());
        // Only the line break is cut. Trimming the line would also remove trailing tabs, and with
        // them the empty last cells that the count below needs.
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        const QString where = path + QLatin1Char(':') + QString::number(lineNumber) + QStringLiteral(": ");
        if (header) {
            // Three cells would leave no language column, so the header needs at least four.
            if (cells.size() <= FixedColumns || cells.at(0) != QLatin1String("context")) {
                *error = where + QStringLiteral("the header names context, source, reviewed and the languages");
                return false;
            }
            m_languages = cells.mid(FixedColumns);
            header = false;
            continue;
        }
        // split() keeps empty cells, so a missing text still counts. This exact match lets
        // translation() index a row by language column without a range check.
        if (cells.size() != FixedColumns + m_languages.size()) {
            *error = where + QStringLiteral("%1 cells, %2 expected").arg(cells.size()).arg(FixedColumns + m_languages.size());
            return false;
        }
        const Key key(cells.at(0), unescape(cells.at(1)));
        // Compared after unescaping, so two spellings of one source text count as duplicates.
        if (m_rows.contains(key)) {
            *error = where + QStringLiteral("the text is in the table twice");
            return false;
        }
        Row row;
        for (int i = FixedColumns; i < cells.size(); ++i)
            row.translations << unescape(cells.at(i));
        row.reviewed = cells.at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        m_keys << key;
        m_rows.insert(key, row);
    }
    if (header) {
        *error = path + QStringLiteral(": no header");
        return false;
    }
    return true;
}

QString TranslationTable::translation(const Key& key, const QString& language) const
{
    const int column = m_languages.indexOf(language);
    const auto row = m_rows.constFind(key);
    if (column < 0 || row == m_rows.constEnd())
        return {};
    return row->translations.at(column);
}

bool TranslationTable::reviewed(const Key& key, const QString& language) const
{
    const auto row = m_rows.constFind(key);
    return row != m_rows.constEnd() && row->reviewed.contains(language);
}
