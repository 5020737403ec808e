#include "gethwinfo.h"

#include "settings/logcategories.h"

GetHWiNFO::GetHWiNFO(QObject* parent)
    : QThread(parent)
{
}

// A read still running finishes before the object goes.
GetHWiNFO::~GetHWiNFO()
{
    wait();
}

void GetHWiNFO::scanComputer()
{
    emit doneScanComputer({});
}

void GetHWiNFO::run()
{
    qCDebug(lcEffects) << "GetHWiNFO read";
}
