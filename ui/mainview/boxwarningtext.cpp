#include "boxwarningtext.h"

#include <QCoreApplication>

namespace BoxWarningText {

namespace {

struct Entry {
    const char* key;      // translation key
    const char* english;  // shown while no translation is loaded
    const char* code;
};

const char* const notFound = "Could not find Fan Controller, please check the Fan Controller is connected.";
const char* const repeated = "Fan Controller number is repeated, please reset the Fan Controller number.";
const char* const noAccess = "The Fan Controller is connected, but this user may not open it. Install the "
                             "device-access rules (see \"Device access\" in the README), then plug it in again.";

// Two controllers counted at one number is a repeated number as well, so
// index 4 has the repeated text under a key of its own.
const Entry hardware[] = {
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0001"), notFound, "H_0x0001"},
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0002"), repeated, "H_0x0002"},
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0003"), repeated, "H_0x0003"},
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0004"), repeated, "H_0x0004"},
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0005"), repeated, "H_0x0005"},
    // A controller that is there but whose device node refuses this user.
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_H_0x0006"), noAccess, "H_0x0006"},
};
const Entry software[] = {
    {QT_TRANSLATE_NOOP("MainView", "Error_Code_S_0x0002"), "A software error occurred.", "S_0x0002"},
};

const Entry* entry(int type, int index)
{
    if (type == 0 && index >= 0 && index < int(sizeof hardware / sizeof *hardware))
        return &hardware[index];
    if (type == 1 && index >= 0 && index < int(sizeof software / sizeof *software))
        return &software[index];
    return nullptr;
}

} // namespace

QString message(int type, int index)
{
    const Entry* e = entry(type, index);
    if (!e)
        return {};
    const QString translated = QCoreApplication::translate("MainView", e->key);
    return translated == QLatin1String(e->key) ? QString::fromLatin1(e->english) : translated;
}

QString code(int type, int index)
{
    const Entry* e = entry(type, index);
    return e ? QString::fromLatin1(e->code) : QString();
}

} // namespace BoxWarningText
