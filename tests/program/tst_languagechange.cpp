// A language change through the real main window: every translated text that
// is on the screen follows the new language file, and the few texts kept in
// English (the settings menu's switch and login items, the tray menu) stay.

#include "app/qvhalvorainbow.h"
#include "app/tools/tsfile.h"
#include "remote/qvaccountlogin.h"
#include "settings/globals.h"
#include "ui/mainview/mainview.h"

#include "programworld.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// English text -> German text, from the two language files, for the texts
// whose German differs; an English text that some message keeps in German
// too is left out.
QHash<QString, QString> germanOfEnglish()
{
    TsFile en;
    TsFile de;
    QString error;
    if (!en.read(QStringLiteral(PRISMORA_LANGUAGE_DIR "/en.ts"), &error)
        || !de.read(QStringLiteral(PRISMORA_LANGUAGE_DIR "/de.ts"), &error)) {
        qWarning() << error;
        return {};
    }
    QHash<QString, QString> german;
    for (const TsContext& context : de.contexts)
        for (const TsMessage& m : context.messages)
            german.insert(context.name + QLatin1Char('\x1f') + m.source, m.translation);
    QHash<QString, QString> out;
    QSet<QString> kept;
    for (const TsContext& context : en.contexts) {
        for (const TsMessage& m : context.messages) {
            const QString english = m.translation.simplified();
            const QString word = german.value(context.name + QLatin1Char('\x1f') + m.source).simplified();
            if (english.isEmpty() || english == word)
                kept.insert(english);
            else
                out.insert(english, word);
        }
    }
    for (const QString& english : kept)
        out.remove(english);
    return out;
}

QString shownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    return {};
}

// The visible texts below `top` that are still English where the German
// file has other words: whole, or before a colon ("Password:****").
QStringList englishLeft(const QWidget* top, const QHash<QString, QString>& german)
{
    QStringList left;
    for (const QWidget* w : top->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        const QString text = shownText(w).simplified();
        const QString head = text.section(QLatin1Char(':'), 0, 0);
        if (german.contains(text) || (text.contains(QLatin1Char(':')) && german.contains(head)))
            left << w->metaObject()->className() + QStringLiteral(" ") + w->objectName() + QStringLiteral(": ")
                        + text;
    }
    left.removeDuplicates();
    return left;
}

} // namespace

class TestLanguageChange : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    void germanAfterTheChange_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("boxType");
        QTest::newRow("Zora") << 0 << int(BoxTypeDezu);
        QTest::newRow("Ternal") << 1 << int(BoxTypeTernal);
        QTest::newRow("first generation") << 2 << int(BoxTypeHalvo);
    }

    void germanAfterTheChange()
    {
        QFETCH(int, box);
        QFETCH(int, boxType);
        const QHash<QString, QString> german = germanOfEnglish();
        QVERIFY(german.contains(QStringLiteral("Password")));
        simusb::addZora(0);
        simusb::addTernal(1);
        simusb::addFirstGen(2);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        appDirPrefix = QStringLiteral(PROGRAM_DIR);
        mainView->show();
        QTest::mouseClick(mainView->boxButton[box], Qt::LeftButton);
        QTRY_COMPARE(mainView->boxType(), boxType);
        mainView->setTemperature(45);

        mainView->sendData({"changeLanguage", "3"});
        QCOMPARE(mainView->language(), 3);
        QTest::mouseClick(mainView->settingButton, Qt::LeftButton);
        QVERIFY(mainView->settingMenu->isVisible());
        QStringList left = englishLeft(mainView, german);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("\n"))));
        QCOMPARE(mainView->menuItem[MainView::PasswordItem]->text(), QStringLiteral("Passwort:****"));

        // The login window, made before the change, follows it too.
        QTest::mouseClick(mainView->menuItem[MainView::LoginItem], Qt::LeftButton);
        QTRY_VERIFY(mainView->accountLoginView && mainView->accountLoginView->isVisible());
        QTRY_COMPARE(mainView->accountLoginView->cancelButton()->text(),
                     QCoreApplication::translate("QVAccountLogin", "Cancel"));
        left = englishLeft(mainView->accountLoginView, german);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral("\n"))));

        // Kept in English whatever the language.
        QCOMPARE(mainView->menuItem[MainView::AutoUpdateItem]->text().left(11), QStringLiteral("Auto Update"));
        QCOMPARE(mainView->menuItem[MainView::PasswordSwitchItem]->text().left(8), QStringLiteral("Password"));
        QCOMPARE(mainView->menuItem[MainView::LoginItem]->text().left(3), QStringLiteral("Qv "));
        QCOMPARE(window.launchAction->text(), QStringLiteral("Launch Prismora"));
        QCOMPARE(window.exitAction->text(), QStringLiteral("Exit"));
        QVERIFY(window.autoRunAction->text().endsWith(QStringLiteral(" Run Prismora Program when I log in")));
    }
};

QTEST_MAIN(TestLanguageChange)
#include "tst_languagechange.moc"
