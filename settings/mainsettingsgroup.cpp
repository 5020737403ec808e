/*
 * Builds a text snapshot of the MainSettings values, keyed by IniHelper::mainKeys.
 */
#include "mainsettingsgroup.h"

#include "globals.h"
#include "inihelper.h"

namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QMap<QString, QString> mainSettingsGroup()
{
    using namespace MainSettings;
    // Values pair with mainKeys by position, so a key added or moved there needs the same change
    // here; a shorter list would make at(i) overrun.
    const QStringList values = {flagText(AutoUpdate), QString::number(Language), Password,
                                flagText(OpenPassword), flagText(isAutoRun), flagText(isSyncVendra),
                                flagText(isSyncQ5), flagText(isSyncTalvin), flagText(isSyncEbonet),
                                flagText(isSyncMordal), flagText(isSyncMousePad)};
    QMap<QString, QString> main;
    for (int i = 0; i < IniHelper::mainKeys.size(); ++i)
        main.insert(IniHelper::mainKeys.at(i), values.at(i));
    return main;
}
