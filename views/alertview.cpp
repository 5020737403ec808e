/*
 * Builds a frameless top-level window; the given parent is not used.
 */
#include "alertview.h"

AlertView::AlertView(QWidget*)
    : QWidget(nullptr, Qt::FramelessWindowHint)
{
}
