/*
 * A plain widget whose two slots have empty bodies, so calling them changes nothing.
 */
#include "qvaccountlogin.h"

QVAccountLogin::QVAccountLogin(QWidget* parent)
    : QWidget(parent)
{
}

void QVAccountLogin::updateLayout() {}

void QVAccountLogin::clearAccount() {}
