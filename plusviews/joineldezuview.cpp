#include "joineldezuview.h"

JoinelDezuView::JoinelDezuView(QWidget* parent)
    : QWidget(parent)
{
}
