#pragma once
// Helpers of the view tests: real clicks and the lists a view sent.

#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace ViewTesting {

// Every command list the spy saw, each joined by blanks.
inline QStringList sentLists(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& call : spy)
        out << call.at(0).toStringList().join(QLatin1Char(' '));
    return out;
}

inline void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace ViewTesting
