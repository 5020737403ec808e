/*
 * A bare widget whose language reset does nothing.
 */
#include "joineldezuview.h"

JoinelDezuView::JoinelDezuView(QWidget* parent)
    : QWidget(parent)
{
}

void JoinelDezuView::resetLanguage(int) {}
