/*
 * getVersion returns nothing; it logs the text last given to setupVersion, or 1.0.0 before any
 * call.
 */
#include "autoupdate.h"

#include "settings/logcategories.h"

AutoUpdate::AutoUpdate(QWidget* parent)
    : QWidget(parent)
{
}

void AutoUpdate::setupVersion(const QString& version)
{
    m_appVersion = version;
}

void AutoUpdate::getVersion()
{
    qCDebug(lcApp) << "getVersion" << m_appVersion;
}
