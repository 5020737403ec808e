/*
 * Redirects user-scope INI settings into a temporary folder and lists what was written there.
 */
#include "testhome.h"

#include <QDirIterator>
#include <QSettings>

TestHome::TestHome()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
}

TestHome::~TestHome() = default;

QString TestHome::dataFolder() const
{
    return m_dir.path() + QStringLiteral("/Qv/HalvoPrismora");
}

QStringList TestHome::files() const
{
    QStringList out;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Cutting size() + 1 characters removes the root and its slash.
    while (it.hasNext())
        out.append(it.next().mid(m_dir.path().size() + 1));
    out.sort();
    return out;
}
