/*
 * Loads a Qt Linguist file into contexts and messages, and writes them back as text built by hand.
 * read() walks the XML once and puts each text into the context or message opened last; write()
 * builds the whole document in memory before it touches the disk. Only what the structs hold makes
 * the round trip: other elements are passed over when reading and so are absent from the written
 * file.
 */
#include "tsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// lupdate's escaping: the five XML entities, other control characters than
// line breaks and tabs as numeric references.
QString protect(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default:
            // A carriage return, 0x0D, becomes &#xd; because an XML parser would turn a raw one
            // into a line break.
            if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
                out += QStringLiteral("&#x%1;").arg(c.unicode(), 0, 16);
            else
                out += c;
        }
    }
    return out;
}

} // namespace

bool TsFile::read(const QString& path, QString* error)
{
    language.clear();
    sourceLanguage.clear();
    contexts.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    // Both point into the vectors, so each is taken again right after the append that may have
    // moved the elements.
    TsContext* context = nullptr;
    TsMessage* message = nullptr;
    // A parse error also ends this loop, as atEnd() then turns true; hasError() below tells it
    // from a normal end.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            language = xml.attributes().value(QLatin1String("language")).toString();
            sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
        } else if (name == QLatin1String("context")) {
            contexts.append(TsContext());
            context = &contexts.last();
            // Without this the last message of the previous context would still be set, and the
            // name of the new context would be skipped.
            message = nullptr;
        } else if (name == QLatin1String("message") && context) {
            context->messages.append(TsMessage());
            message = &context->messages.last();
        } else if (name == QLatin1String("name") && context && !message) {
            context->name = xml.readElementText();
        } else if (name == QLatin1String("source") && message) {
            // In its default mode readElementText() raises an error on a child element, so markup
            // inside a source text makes read() fail.
            message->source = xml.readElementText();
        } else if (name == QLatin1String("comment") && message) {
            message->comment = xml.readElementText();
        } else if (name == QLatin1String("translation") && message) {
            // The attribute has to be read first: readElementText() moves the reader on to the end
            // tag.
            message->unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // Child elements are skipped with their text instead of stopping the parse; only text
            // directly inside the translation is kept.
            message->translation = xml.readElementText(QXmlStreamReader::SkipChildElements);
        }
    }
    if (xml.hasError()) {
        *error = path + QStringLiteral(":%1: ").arg(xml.lineNumber()) + xml.errorString();
        return false;
    }
    return true;
}

bool TsFile::write(const QString& path, QString* error) const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\"");
    // An empty language leaves the attribute out. protect() also escapes quotes, so the value
    // cannot end its attribute early.
    if (!language.isEmpty())
        out += QStringLiteral(" language=\"%1\"").arg(protect(language));
    if (!sourceLanguage.isEmpty())
        out += QStringLiteral(" sourcelanguage=\"%1\"").arg(protect(sourceLanguage));
    out += QLatin1String(">\n");
    for (const TsContext& context : contexts) {
        out += QLatin1String("<context>\n    <name>") + protect(context.name) + QLatin1String("</name>\n");
        for (const TsMessage& message : context.messages) {
            out += QLatin1String("    <message>\n        <source>") + protect(message.source)
                   + QLatin1String("</source>\n");
            if (!message.comment.isEmpty())
                out += QLatin1String("        <comment>") + protect(message.comment) + QLatin1String("</comment>\n");
            out += message.unfinished ? QLatin1String("        <translation type=\"unfinished\">")
                                      : QLatin1String("        <translation>");
            out += protect(message.translation) + QLatin1String("</translation>\n    </message>\n");
        }
        out += QLatin1String("</context>\n");
    }
    out += QLatin1String("</TS>\n");

    // Flushed before the commit: a write the disk cannot take fails there,
    // and the old file stays.
    const QByteArray bytes = out.toUtf8();
    QSaveFile file(path);
    // The steps run in this order and stop at the first failure, so commit() is reached only after
    // a complete write. The length is compared in UTF-8 bytes, not characters: an é is one
    // character but two bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}
