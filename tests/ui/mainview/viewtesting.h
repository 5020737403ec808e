#pragma once
// Helpers of the view tests: real clicks and the lists a view sent.

#include "settings/globals.h"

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

// No box selected beyond box 0 and no Zora or Ternal box present.
inline void resetBoxes()
{
    SelectBoxIndex = 0;
    checkHalvoX.reset();
    checkControllerStr.reset();
}

inline void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace ViewTesting
