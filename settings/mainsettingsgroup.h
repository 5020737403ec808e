#pragma once
// The group "Main" of Device.ini from the in-memory MainSettings: switches as
// "0" or "1", the language in decimal, the PIN text unchanged.

#include <QMap>
#include <QString>

QMap<QString, QString> mainSettingsGroup();
