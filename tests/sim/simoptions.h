#pragma once
// The command line of prismora_sim: which simulated controllers to plug in,
// where to log their reports and which fan stands still.

#include <QString>
#include <QStringList>

#include <vector>

struct SimOptions {
    std::vector<int> zora, ternal, firstGen, vyk;   // box indexes 0..15
    QString reportLog;
    bool logInput = false;   // mouse presses go to the report log too, for latency figures
    QString widgetMap;   // where the Zora pages' controls are, for tests that click them
    QString trustCa;     // a certificate file the voice-assistant login trusts besides the system's
    struct Fan {
        int box, port;
    };
    std::vector<Fan> stoppedFans;
    QString error;   // set when the command line is not understood
    bool help = false;   // --help or -h: print helpText() and end

    static SimOptions parse(const QStringList& arguments);
    static QString helpText();
    bool isStopped(int box, int port) const;
};
