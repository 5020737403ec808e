// The seven language files: they load, they name the languages alike, English
// gives the texts the program shows, every text of the sources has its row in
// the translation table, and the pages' captions fit in every language, those
// of the round buttons inside their rings.

#include "app/tools/translationtable.h"
#include "app/tools/tsfile.h"
#include "remote/qvaccountlogin.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/zora/rainbowfan.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QStringList codes = {"en", "tc", "cn", "de", "fr", "jp", "th"};
const QStringList nativeNames = {"English", "正體中文", "簡體中文", "Deutsch", "Français", "日本語", "ไทย"};

QString qmPath(const QString& code)
{
    return QStringLiteral(PRISMORA_QM_DIR "/") + code + QStringLiteral(".qm");
}

QString tsPath(const QString& code)
{
    return QStringLiteral(PRISMORA_LANGUAGE_DIR "/") + code + QStringLiteral(".ts");
}

using Key = TranslationTable::Key;

QSet<Key> keysOf(const TsFile& ts)
{
    QSet<Key> keys;
    for (const TsContext& context : ts.contexts)
        for (const TsMessage& message : context.messages)
            keys.insert(Key(context.name, message.source));
    return keys;
}

QString describe(const Key& key)
{
    return key.first + QStringLiteral(" \"") + key.second + QLatin1Char('"');
}

// The caption as the button lays it out: every line within the button at the
// font its style sheet gives.
bool captionFits(QPushButton* button)
{
    button->ensurePolished();
    const QFontMetrics metrics(button->font());
    const QStringList lines = button->text().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (metrics.horizontalAdvance(line) > button->contentsRect().width())
            return false;
    }
    return lines.size() * metrics.height() <= button->contentsRect().height();
}

// The radius of the clear middle of a round button's picture, scaled to the
// button: from the centre along the middle row to the first pixel that the
// ring paints, even in part. 0 when the button shows no picture.
double ringInnerRadius(const QPushButton* button)
{
    static const QRegularExpression url(QStringLiteral("border-image:\\s*url\\(\"?([^\")]+)\"?\\)"));
    const QRegularExpressionMatch match = url.match(button->styleSheet());
    if (!match.hasMatch())
        return 0;
    QString path = match.captured(1);
    if (QFileInfo(path).isRelative())
        path = QStringLiteral(PRISMORA_PROGRAM_DIR "/") + path;
    const QImage picture(path);
    if (picture.isNull())
        return 0;
    const int y = picture.height() / 2;
    const QColor centre = picture.pixelColor(picture.width() / 2, y);
    for (int x = picture.width() / 2; x < picture.width(); ++x) {
        const QColor c = picture.pixelColor(x, y);
        const int difference = std::abs(c.red() - centre.red()) + std::abs(c.green() - centre.green())
                               + std::abs(c.blue() - centre.blue()) + std::abs(c.alpha() - centre.alpha());
        if (difference > 30)
            return (x - picture.width() / 2.0) * button->width() / picture.width();
    }
    return 0;
}

// A round button's caption inside its ring: the rectangle the caption takes
// as the button lays it out, centred, at the font its style sheet gives (and
// at the heights of the fallback fonts that draw CJK and Thai), has every
// corner inside the ring's clear middle.
QString captionOutsideRing(const QString& page, QPushButton* button)
{
    button->ensurePolished();
    const QRectF area(button->rect());
    const QRectF caption = QFontMetricsF(button->font()).boundingRect(area, Qt::AlignCenter, button->text());
    const double radius = ringInnerRadius(button);
    const double reach = std::hypot(std::max(caption.right() - area.center().x(), area.center().x() - caption.left()),
                                    std::max(caption.bottom() - area.center().y(), area.center().y() - caption.top()));
    if (radius > 0 && reach <= radius)
        return QString();
    return QStringLiteral("%1 %2: \"%3\" at %4 px reaches %5 px from the centre, the ring begins at %6 px")
        .arg(page, button->objectName(), button->text())
        .arg(button->font().pixelSize())
        .arg(reach, 0, 'f', 1)
        .arg(radius, 0, 'f', 1);
}

// A label's text within the label: one line in its width, or a wrapped
// text in its height.
bool labelFits(QLabel* label)
{
    label->ensurePolished();
    const QRect room = label->contentsRect();
    if (label->wordWrap())
        return label->heightForWidth(room.width()) <= room.height();
    const QFontMetrics metrics(label->font());
    for (const QString& line : label->text().split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    }
    // Lines stacked at the heights of the fonts that draw them (a Thai or
    // CJK fallback font stands taller than Arial) all show.
    return !label->text().contains(QLatin1Char('\n'))
           || metrics.boundingRect(room, int(label->alignment()), label->text()).height() <= room.height();
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

    TranslationTable m_table;
    std::unique_ptr<QTranslator> m_translator;

    void install(const QString& code)
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(qmPath(code)));
        QCoreApplication::installTranslator(m_translator.get());
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_table.read(QStringLiteral(PRISMORA_LANGUAGE_DIR "/translations.tsv"), &error), qPrintable(error));
        QCOMPARE(m_table.languages(), codes);
    }

    void cleanup()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }

    // Every file loads, holds every text, and names the seven languages in
    // their own words, as the settings menu shows them.
    void filesLoadAndNameTheLanguages_data()
    {
        QTest::addColumn<QString>("code");
        for (const QString& code : codes)
            QTest::newRow(qPrintable(code)) << code;
    }
    void filesLoadAndNameTheLanguages()
    {
        QFETCH(QString, code);
        install(code);
        QVERIFY(!m_translator->isEmpty());
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(m_translator->translate("MainView", qPrintable(codes.at(i))), nativeNames.at(i));
            QCOMPARE(MainView::languageName(i), nativeNames.at(i));
        }
        // The host line of the main window keeps its English words.
        QCOMPARE(m_translator->translate("QvHalvoRainbow", "IP Address"), QStringLiteral("IP Address"));
    }

    // English gives the names and messages the program shows, where they
    // differ from the texts in the code.
    void englishTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("english");
        const QString notFound = "Could not find Fan Controller, please check the Fan Controller is connected.";
        const QString repeated = "Fan Controller number is repeated, please reset the Fan Controller number.";
        const struct {
            const char* context;
            const char* source;
            QString english;
        } rows[] = {
            {"RainbowFan", "Snake", "Flow"},
            {"RainbowFan", "Cycle", "RGB Spectrum"},
            {"RainbowFan", "Radar", "Ripple"},
            {"RainbowFan", "Breath", "Pulse"},
            {"RainbowFan", "Whirl", "Wave"},
            {"RainbowFan", "Light", "Full Lighted"},
            {"RainbowFan", "Copy", "Copy Color"},
            {"RainbowFan", "Music_2", "Sound Control_2"},
            {"RainbowFan", "Mobile_3", "Mobile_3"},
            {"RainbowFan", "Temperature", "Thermal"},
            {"RainbowFan", "Q.V", "QV"},
            {"RainbowFan", "Shooting Start", "Shooting\nStar"},
            {"RainbowFan", "Swirl", "Swirl"},
            {"RainbowFan", "So Fast", "Extreme"},
            {"RainbowFan", "Perfor-mance", "Perfor-\nmance"},
            {"RainbowFan", "Error_Code_S_0x0010",
             "The audio source output could not be received. Please check the audio source output whether is "
             "occupied."},
            {"HalvoDezuXView", "FullLight", "Full Lighted"},
            {"HalvoDezuXView", "CopyColor", "Copy Color"},
            {"HalvoDezuXView", "Music_1", "Sound Control_1"},
            {"HalvoDezuXView", "Temperature", "Thermal"},
            {"HalvoDezuXView", "Shooting Start", "Shooting\n\t\tStar"},
            {"HalvoDezuXView", "Extreme", "Extreme"},
            {"HalvoDezuXView", "Perfor-mance", "Perfor-\nmance"},
            {"HalvoRGBFanView", "Perfor-mance", "Perfor-\nmance"},
            {"MainView", "Error_Code_H_0x0001", notFound},
            {"MainView", "Error_Code_H_0x0002", repeated},
            {"MainView", "Error_Code_H_0x0003", repeated},
            {"MainView", "Error_Code_H_0x0004", repeated},
            {"MainView", "Error Code", "Error Code"},
        };
        for (const auto& row : rows)
            QTest::addRow("%s %s", row.context, row.source) << row.context << row.source << row.english;
    }
    void englishTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, english);
        install(QStringLiteral("en"));
        QCOMPARE(m_translator->translate(qPrintable(context), qPrintable(source)), english);
    }

    // Each file holds the table's text for every message, not yet reviewed
    // ones marked unfinished; English is complete and reviewed, and the table
    // keeps no row that no file uses.
    void filesFollowTheTable()
    {
        const TsFile english = [] {
            TsFile ts;
            QString error;
            if (!ts.read(tsPath(QStringLiteral("en")), &error))
                qWarning() << error;
            return ts;
        }();
        const QSet<Key> used = keysOf(english);
        QVERIFY(!used.isEmpty());
        for (const Key& key : m_table.keys())
            QVERIFY2(used.contains(key), qPrintable(QStringLiteral("stale row ") + describe(key)));

        for (const QString& code : codes) {
            TsFile ts;
            QString error;
            QVERIFY2(ts.read(tsPath(code), &error), qPrintable(error));
            QCOMPARE(keysOf(ts), used);
            for (const TsContext& context : ts.contexts) {
                for (const TsMessage& message : context.messages) {
                    const Key key(context.name, message.source);
                    const QString where = code + QLatin1Char(' ') + describe(key);
                    QVERIFY2(m_table.contains(key), qPrintable(where + QStringLiteral(": no row in the table")));
                    QVERIFY2(!message.translation.isEmpty(), qPrintable(where + QStringLiteral(": empty")));
                    QVERIFY2(message.translation == m_table.translation(key, code),
                             qPrintable(where + QStringLiteral(": differs from the table")));
                    QCOMPARE(message.unfinished, !m_table.reviewed(key, code));
                    if (code == QLatin1String("en"))
                        QVERIFY2(!message.unfinished, qPrintable(where + QStringLiteral(": not reviewed")));
                }
            }
        }
    }

    // An action button says what it does in every language: a Cancel never
    // reads the language's "No", an OK never its "Yes", a Default never its
    // word for a fault ("Nein", "Non" and "Défaut" once did).
    void actionCaptionsKeepTheirMeaning()
    {
        const QHash<QString, QStringList> misleading = {
            {"en", {"No", "Yes"}},
            {"tc", {"否", "是"}},
            {"cn", {"否", "是"}},
            {"de", {"Nein", "Ja", "Fehler"}},
            {"fr", {"Non", "Oui", "Défaut"}},
            {"jp", {"いいえ", "はい"}},
            {"th", {"ไม่", "ใช่"}},
        };
        const QSet<QString> actions = {"OK", "Cancel", "Done", "Default", "SAVE", "Login"};
        int checked = 0;
        for (const Key& key : m_table.keys()) {
            if (!actions.contains(key.second))
                continue;
            for (const QString& code : codes) {
                const QString caption = m_table.translation(key, code).simplified();
                QVERIFY2(!misleading.value(code).contains(caption, Qt::CaseInsensitive),
                         qPrintable(code + QLatin1Char(' ') + describe(key) + QStringLiteral(" reads ") + caption));
                ++checked;
            }
        }
        QVERIFY(checked > 0);
    }

    // lupdate finds no text in the sources that the files lack, and the files
    // hold none the sources lost: the files are up to date.
    void filesFollowTheSources()
    {
        const QString lupdate = QStringLiteral(PRISMORA_LUPDATE);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
        QProcess process;
        process.setWorkingDirectory(QStringLiteral(PRISMORA_SOURCE_DIR));
        process.start(lupdate, QStringList{"-silent", "-no-obsolete", "-locations", "none"}
                                   + QStringLiteral(PRISMORA_TRANSLATED_DIRS).split(QLatin1Char(','))
                                   + QStringList{"-ts", fresh});
        if (!process.waitForStarted())
            QSKIP("lupdate is not installed");
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        TsFile sources;
        TsFile english;
        QString error;
        QVERIFY2(sources.read(fresh, &error), qPrintable(error));
        QVERIFY2(english.read(tsPath(QStringLiteral("en")), &error), qPrintable(error));
        const QSet<Key> inSources = keysOf(sources);
        const QSet<Key> inFiles = keysOf(english);
        for (const Key& key : inSources)
            QVERIFY2(inFiles.contains(key), qPrintable(describe(key) + QStringLiteral(" is in no language file: build "
                                                                                       "update_translations")));
        for (const Key& key : inFiles)
            QVERIFY2(inSources.contains(key), qPrintable(describe(key) + QStringLiteral(" is no longer in the sources")));
    }

    // The Performance and Silent captions of the three fan pages stay inside
    // their round buttons in every language (English once showed "for-man").
    void speedCaptionsFit_data()
    {
        QTest::addColumn<int>("language");
        for (int i = 0; i < codes.size(); ++i)
            QTest::newRow(qPrintable(codes.at(i))) << i;
    }
    void speedCaptionsFit()
    {
        QFETCH(int, language);
        install(codes.at(language));
        QWidget parent;
        auto* zora = new RainbowFan(&parent);
        zora->setFanNumber(0);
        zora->resetLanguage(language);
        auto* ternal = new HalvoDezuXView(&parent);
        ternal->resetMutiLange(language);
        auto* first = new HalvoRGBFanView(&parent);
        first->resetMutiLange(language);
        const QList<QPushButton*> buttons = {
            zora->findChild<QPushButton*>("btn_performance"), zora->findChild<QPushButton*>("btn_silent"),
            ternal->findChild<QPushButton*>("btn_performance"), ternal->findChild<QPushButton*>("btn_silent"),
            first->findChild<QPushButton*>("Performance"), first->findChild<QPushButton*>("Silent"),
        };
        for (QPushButton* button : buttons) {
            QVERIFY(button);
            QVERIFY2(button->text().contains(QLatin1Char('\n')) || !button->text().contains(QLatin1Char('-')),
                     qPrintable(button->text()));
            QVERIFY2(captionFits(button), qPrintable(button->parent()->metaObject()->className() + QStringLiteral(": ")
                                                     + button->text() + QStringLiteral(" at ")
                                                     + QString::number(button->font().pixelSize()) + "px"));
        }
    }

    // The pages are laid out for Arial: the set-up installs a font of
    // Arial's widths, which fontconfig gives for "Arial".
    void arialHasItsWidths()
    {
        const QString family = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        QVERIFY2(family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"), qPrintable(family));
    }

    // The small round buttons of the Zora and Ternal pages, the colour
    // editors' buttons, the sync caption and the version line show their
    // whole captions in every language ("Defaul", "Cance", "Farbe" once
    // overflowed in a stand-in font).
    void pageCaptionsFit_data() { speedCaptionsFit_data(); }
    void pageCaptionsFit()
    {
        QFETCH(int, language);
        install(codes.at(language));
        MainView view;
        view.setBoxType(BoxTypeTernal);
        view.resetLanguage(language);
        view.setBoxType(BoxTypeDezu);
        view.resetLanguage(language);
        QList<QPushButton*> buttons;
        for (QWidget* page : {static_cast<QWidget*>(view.rainbowFanView[0]), static_cast<QWidget*>(view.halvoDezuXView[0])})
            for (const char* name : {"btn_done", "btn_default", "btn_showColor", "btn_colorLabel_OK", "btn_colorLabel_Cancel"})
                buttons << page->findChild<QPushButton*>(QLatin1String(name));
        for (QPushButton* button : buttons) {
            QVERIFY(button);
            QVERIFY2(captionFits(button), qPrintable(button->parent()->metaObject()->className() + QStringLiteral(" ")
                                                     + button->objectName() + QStringLiteral(": ") + button->text()));
        }
        // Every round button with a caption, on the Zora, Ternal and
        // first-generation pages, keeps it inside its ring ("Default",
        // "Cancel", "Fertig", "Blinken", the Japanese and Thai captions and
        // the speed buttons' once touched or crossed it).
        RainbowFan* zora = view.rainbowFanView[0];
        HalvoDezuXView* ternal = view.halvoDezuXView[0];
        const QStringList zoraRound = {"btn_done", "btn_default", "btn_showColor", "btn_colorLabel_OK",
                                       "btn_colorLabel_Cancel", "btn_performance", "btn_silent", "btn_pwm"};
        const struct {
            QWidget* page;
            QStringList names;
        } pages[] = {
            {zora, zoraRound},
            {ternal, zoraRound},
            {view.halvoRGBFanView[0], {"Performance", "Silent", "PWM", "Blink"}},
        };
        QStringList outside;
        for (const auto& page : pages) {
            for (const QString& name : page.names) {
                auto* button = page.page->findChild<QPushButton*>(name);
                QVERIFY(button);
                const QString fault = captionOutsideRing(QLatin1String(page.page->metaObject()->className()), button);
                if (!fault.isEmpty())
                    outside << fault;
            }
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("\n"))));
        zora->showSpeedUnknown();
        const QList<QLabel*> labels = {
            view.findChild<QLabel*>(QStringLiteral("label_SyncLogoStr")),
            zora->rpmLabel, zora->silentCaption, zora->performanceCaption, zora->lightModeCaption, zora->colorModeCaption,
            zora->lightSpeedCaption, zora->brightnessCaption,
            ternal->silentCaption, ternal->performanceCaption, ternal->brightnessCaption, ternal->speedModeLabel,
            zora->speedModeLabel,
            ternal->lightModeCaption[0], ternal->colorModeCaption[0], ternal->lightSpeedCaption[0],
        };
        for (QLabel* label : labels) {
            QVERIFY(label);
            QVERIFY2(labelFits(label), qPrintable(label->parent()->metaObject()->className() + QStringLiteral(": ")
                                                  + label->text()));
        }
    }

    // The login window's texts fit in every language.
    void loginTextsFit_data() { speedCaptionsFit_data(); }
    void loginTextsFit()
    {
        QFETCH(int, language);
        install(codes.at(language));
        QWidget parent;
        parent.resize(999, 606);
        QVAccountLogin login(&parent);
        login.setGeometry(0, 29, 999, 577);
        login.updateLayout();
        for (QLabel* label : login.findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            QVERIFY2(labelFits(label), qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        }
        for (QPushButton* button : login.findChildren<QPushButton*>()) {
            button->ensurePolished();
            QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= button->contentsRect().width(),
                     qPrintable(button->objectName() + QStringLiteral(": ") + button->text()));
        }
    }
};

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
