/*
 * Records the latest connect wish in a member and emits no signal for it.
 */
#include "mqtthelper.h"

mqttHelper::mqttHelper(QObject* parent)
    : QObject(parent)
{
}

void mqttHelper::setConnect(bool connect)
{
    m_connectWanted = connect;
}
