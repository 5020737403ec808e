/*
 * Turns a close request, Escape included, into hiding the window, so that the window and its text
 * survive for the next showing.
 */
#include "infoview.h"

#include "settings/logcategories.h"

#include <QCloseEvent>
#include <QKeyEvent>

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

void InfoView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
