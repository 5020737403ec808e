#pragma once
// Points the user-scope INI location (and so the program's data folder) at a
// fresh temporary folder for the life of the object.

#include <QString>
#include <QTemporaryDir>

class TestHome
{
public:
    TestHome();
    ~TestHome();

    QString root() const { return m_dir.path(); }
    // The program's data folder inside the temporary root.
    QString dataFolder() const;
    // Every file below the root, relative to it, sorted.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
};
