/*
 * Makes a parentless window whose close merely hides it, keeping its contents.
 */
#include "infoview.h"

#include "settings/logcategories.h"

#include <QCloseEvent>

InfoView::InfoView(QWidget*)
    : QWidget(nullptr)
{
}

void InfoView::closeEvent(QCloseEvent* event)
{
    qCDebug(lcViews) << "InfoView--WM_CLOSE";
    hide();
    event->ignore();
}
