/*
 * Holds the fan number and place of one page; the other setters and receiveData take their
 * arguments and leave the page as it is.
 */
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

void HalvoDezuXView::setFanRpm(int) {}

void HalvoDezuXView::setFanError(bool) {}

void HalvoDezuXView::resetMutiLange(int) {}

void HalvoDezuXView::receiveData(int*, int*, int*, int*, int*, int*, float*, int*, int*, int*, float*, int, bool, int,
                                 int, bool, bool, QString)
{
}
