#include "halvodezuxview.h"

HalvoDezuXView::HalvoDezuXView(QWidget* parent)
    : QWidget(parent)
{
}

void HalvoDezuXView::setFanNumber(int fan)
{
    m_fanNumber = fan;
}

void HalvoDezuXView::setFanLocation(int location)
{
    m_fanLocation = location;
}
