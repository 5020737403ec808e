#include "sockethelper.h"

SocketHelper::SocketHelper(QObject* parent)
    : QObject(parent)
{
}

void SocketHelper::setPasswordEnabled(bool enabled)
{
    m_passwordEnabled = enabled;
}

void SocketHelper::setPassword(const QString& pin)
{
    m_password = pin;
}

void SocketHelper::setBoxNumResponse(const QString& map)
{
    m_boxNumResponse = map;
}
