// Fills the language files from the translation table: every message of
// <code>.ts gets the text of the table's column <code>; a wording not yet
// reviewed for that language is marked unfinished, as Qt Linguist shows it.
//
//   filltranslations <table.tsv> <dir>/<code>.ts...
//
// The message list itself comes from lupdate. A text without a row in the
// table is left empty and listed, and the tool then ends with status 1.

#include "translationtable.h"
#include "tsfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

namespace {

// The locale each language file is written for.
const QHash<QString, QString> locales = {
    {QStringLiteral("en"), QStringLiteral("en")},    {QStringLiteral("tc"), QStringLiteral("zh_TW")},
    {QStringLiteral("cn"), QStringLiteral("zh_CN")}, {QStringLiteral("de"), QStringLiteral("de")},
    {QStringLiteral("fr"), QStringLiteral("fr")},    {QStringLiteral("jp"), QStringLiteral("ja")},
    {QStringLiteral("th"), QStringLiteral("th")},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        err << "usage: filltranslations <table.tsv> <code>.ts...\n";
        return 2;
    }
    TranslationTable table;
    QString error;
    if (!table.read(args.at(0), &error)) {
        err << error << '\n';
        return 2;
    }

    int status = 0;
    QSet<TranslationTable::Key> used;
    for (const QString& path : args.mid(1)) {
        const QString code = QFileInfo(path).completeBaseName();
        if (!table.languages().contains(code)) {
            err << path << ": the table has no column " << code << '\n';
            status = 1;
            continue;
        }
        TsFile ts;
        if (!ts.read(path, &error)) {
            err << error << '\n';
            status = 1;
            continue;
        }
        ts.language = locales.value(code, code);
        ts.sourceLanguage = QStringLiteral("en");
        for (TsContext& context : ts.contexts) {
            for (TsMessage& message : context.messages) {
                const TranslationTable::Key key(context.name, message.source);
                used.insert(key);
                message.translation = table.translation(key, code);
                message.unfinished = message.translation.isEmpty() || !table.reviewed(key, code);
                if (message.translation.isEmpty()) {
                    err << path << ": no " << code << " text for " << context.name << " \"" << message.source << "\"\n";
                    status = 1;
                }
            }
        }
        if (!ts.write(path, &error)) {
            err << error << '\n';
            status = 1;
        }
    }
    for (const TranslationTable::Key& key : table.keys()) {
        if (!used.contains(key))
            err << "note: the table's row " << key.first << " \"" << key.second << "\" is in no language file\n";
    }
    return status;
}
