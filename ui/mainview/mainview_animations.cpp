// The main view's moving parts and its own window behaviour: the Zora page
// carousel, the cover fade on a box change, the Ternal fan cards, the window
// messages it answers, dragging by the title strip, and keys it ignores.

#include "mainview.h"

#include "mainviewlayout.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/zora/rainbowfan.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QShowEvent>

using namespace MainViewLayout;

namespace {

constexpr int RotationMs = 700;
constexpr QRect ternalPageRect(0, 0, 750, 412);
// The title strip by which the window is dragged, left of its buttons.
constexpr int DragStripHeight = 35;
constexpr int DragStripRight = 825;

constexpr int WmClose = 0x0010;
constexpr int WmDeviceChange = 0x0219;
constexpr int WmShowView = 0x8101;
constexpr int WmSoftwareSync = 0x8127;

QRect zoraRect(int location)
{
    return QRect(zoraPagePos[location], zoraPageSize);
}

// Whether a page's cover is normally hidden: a watched port without a
// warning.
bool coverHidden(bool monitored, const QLabel* warningIcon)
{
    return monitored && (!warningIcon || warningIcon->isHidden());
}

} // namespace

// --- Zora page carousel ------------------------------------------------------------

void MainView::clockwise()
{
    qCDebug(lcViews) << "clockwise";
    rotatePages(true);
}

void MainView::counterClockwise()
{
    qCDebug(lcViews) << "counterClockwise";
    rotatePages(false);
}

void MainView::rotatePages(bool isClockwise)
{
    // Raised in this order of their present places, the last on top: the
    // page that comes to the front left, or the one leaving the front
    // middle.
    static const int clockwiseRaise[DezuPortCount] = {4, 0, 3, 2, 1};
    static const int counterRaise[DezuPortCount] = {3, 2, 4, 0, 1};
    const int* raiseOrder = isClockwise ? clockwiseRaise : counterRaise;

    RainbowFan* atLocation[DezuPortCount] = {};
    for (RainbowFan* page : rainbowFanView) {
        if (page->fanLocation < 0 || page->fanLocation >= DezuPortCount || atLocation[page->fanLocation]) {
            qCWarning(lcViews) << "Zora page" << page->fanNumber << "stands on no free place:" << page->fanLocation
                               << "; no rotation";
            return;
        }
        atLocation[page->fanLocation] = page;
    }
    for (int i = 0; i < DezuPortCount; ++i)
        atLocation[raiseOrder[i]]->raise();

    for (int i = 0; i < DezuPortCount; ++i) {
        RainbowFan* page = rainbowFanView[i];
        const int from = page->fanLocation;
        const int to = isClockwise ? (from + DezuPortCount - 1) % DezuPortCount : (from + 1) % DezuPortCount;
        if (rotationAnimation[i]) {
            // A rotation asked for while the last one runs starts at once from
            // the places already given.
            rotationAnimation[i]->stop();
            rotationAnimation[i]->deleteLater();
        }
        auto* animation = new QPropertyAnimation(page, "geometry", this);
        animation->setDuration(RotationMs);
        animation->setStartValue(zoraRect(from));
        animation->setEndValue(zoraRect(to));
        page->setFanLocation(to);
        animation->setEasingCurve(QEasingCurve::InOutQuart);
        rotationAnimation[i] = animation;
        animation->start();
    }
    warningLabel->raise();
}

void MainView::placePagesByPort()
{
    for (int i = 0; i < DezuPortCount; ++i) {
        if (rotationAnimation[i]) {
            rotationAnimation[i]->stop();
            rotationAnimation[i]->deleteLater();
            rotationAnimation[i] = nullptr;
        }
        rainbowFanView[i]->setGeometry(zoraRect(i));
        rainbowFanView[i]->setFanLocation(i);
    }
}

// --- Cover fade on a box change ------------------------------------------------------

void MainView::replayCoverFade(int box)
{
    for (QPropertyAnimation* animation : coverOpacityAnimation) {
        animation->stop();
        animation->setStartValue(1.0);
        animation->setEndValue(0.0);
        animation->setDuration(CoverFadeMs);
        animation->setEasingCurve(QEasingCurve::InOutQuart);
    }
    if (checkHalvoX.at(box) == QLatin1Char('1')) {
        for (int i = 0; i < TernalFanCount; ++i) {
            HalvoDezuXView* page = halvoDezuXView[i];
            QLabel* mask = page->label_MonitorMask;
            if (!mask)
                continue;
            mask->setGraphicsEffect(coverOpacityEffect[i]);
            if (coverHidden(page->isMonitor, page->warningIcon)) {
                // Only a picture while it fades: a press goes to the page.
                mask->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                mask->show();
                m_ternalMaskFaded[i] = true;
                coverOpacityAnimation[i]->start();
            }
        }
    } else if (checkControllerStr.at(box) == QLatin1Char('1')) {
        for (int i = 0; i < DezuPortCount; ++i) {
            RainbowFan* page = rainbowFanView[i];
            page->fanCloseOverlay->setGraphicsEffect(coverOpacityEffect[i]);
            if (coverHidden(page->isMonitor, page->warningIcon)) {
                page->fanCloseOverlay->setAttribute(Qt::WA_TransparentForMouseEvents, true);
                page->fanCloseOverlay->show();
                coverOpacityAnimation[i]->start();
            }
        }
    }
}

void MainView::on_animation_stateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    qCDebug(lcViews) << "cover fade state" << newState;
    if (newState == QAbstractAnimation::Stopped)
        restoreCovers();
}

void MainView::restoreCovers()
{
    for (int i = 0; i < DezuPortCount; ++i) {
        RainbowFan* page = rainbowFanView[i];
        coverOpacityEffect[i]->setOpacity(1.0);
        page->fanCloseOverlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        page->fanCloseOverlay->setGraphicsEffect(coverOpacityEffect[i]);
        page->fanCloseOverlay->setVisible(!coverHidden(page->isMonitor, page->warningIcon));
    }
    // A Ternal mask the fade showed goes back to how the page had it: hidden
    // for a watched fan without a warning.
    for (int i = 0; i < TernalFanCount; ++i) {
        HalvoDezuXView* page = halvoDezuXView[i];
        if (!m_ternalMaskFaded[i] || !page->label_MonitorMask)
            continue;
        m_ternalMaskFaded[i] = false;
        page->label_MonitorMask->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        if (coverHidden(page->isMonitor, page->warningIcon))
            page->label_MonitorMask->hide();
    }
}

// --- Ternal fan cards ----------------------------------------------------------------

void MainView::changeFanLocation(int fan)
{
    qCDebug(lcViews) << "changeFanLocation" << fan;
    if (!validPort(fan, "Ternal card press"))
        return;
    for (int i = 0; i < TernalFanCount; ++i) {
        halvoDezuXView[i]->hide();
        ternalBackground[i]->show();
    }
    for (int j = 0; j < TernalFanCount; ++j) {
        const int k = (j + fan) % TernalFanCount;
        halvoDezuXView[k]->setFanLocation(j);
        ternalBackground[k]->setPixmap(halvoDezuXView[k]->grab(ternalPageRect));
    }
    // Stacked by their new places, the front card on top, before they move:
    // the front card's arrival shows its page above them.
    for (int j = TernalFanCount - 1; j >= 0; --j)
        ternalBackground[(j + fan) % TernalFanCount]->raise();
    for (int j = 0; j < TernalFanCount; ++j)
        ternalBackground[(j + fan) % TernalFanCount]->startAnimation(j);
}

void MainView::ternalAnimationDone(int fan)
{
    qCDebug(lcViews) << "ternalAnimationDone" << fan;
    if (!validPort(fan, "Ternal card arrival"))
        return;
    if (checkHalvoX.at(SelectBoxIndex.load()) != QLatin1Char('1'))
        return;
    ternalBackground[fan]->hide();
    halvoDezuXView[fan]->show();
    halvoDezuXView[fan]->raise();
}

// --- Window ----------------------------------------------------------------------------

bool MainView::receiveWindowMessage(int message, qint64 wParam)
{
    switch (message) {
    case WmDeviceChange:
        // Device changes are the main window's.
        return true;
    case WmClose:
        hide();
        return true;
    case WmShowView:
        qCDebug(lcViews) << "8101:" << wParam;
        if (wParam != 0)
            show();
        return true;
    case WmSoftwareSync:
        emit sendSoftwareSync(wParam != 0);
        return true;
    default:
        return false;
    }
}

bool MainView::nativeEvent(const QByteArray& eventType, void* message, long* result)
{
    // The window system here delivers no window messages of its own; the
    // messages above reach receiveWindowMessage through the main window's
    // private-message channel.
    return QWidget::nativeEvent(eventType, message, result);
}

void MainView::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

QPoint MainView::fittedPosition(const QRect& window, const QRect& available)
{
    if (available.isEmpty() || available.contains(window))
        return window.topLeft();
    // Moved in as far as needed; a window larger than the area keeps its
    // top left corner, with the title strip, on it.
    const int x = qMax(available.left(), qMin(window.left(), available.right() + 1 - window.width()));
    const int y = qMax(available.top(), qMin(window.top(), available.bottom() + 1 - window.height()));
    return QPoint(x, y);
}

void MainView::placeOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint at = fittedPosition(geometry(), screen->availableGeometry());
    if (at != pos()) {
        qCDebug(lcViews) << "window moved from" << pos() << "to" << at << "to lie on the screen"
                         << screen->availableGeometry();
        move(at);
    }
}

void MainView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        placeOnScreen();
}

void MainView::mousePressEvent(QMouseEvent* event)
{
    dragOrigin = event->pos();
    hideSettingMenu();
}

void MainView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    const QPoint at = event->pos();
    if (at.y() < DragStripHeight && at.x() < DragStripRight)
        move(pos() + (at - dragOrigin));
}

void MainView::wheelEvent(QWheelEvent*) {}

void MainView::keyPressEvent(QKeyEvent* event)
{
    // Escape leaves the PIN pad unchanged, or else closes the settings
    // menu; no other key does anything here.
    if (event->key() == Qt::Key_Escape && keyboardMask->isVisible()) {
        cancelPinEntry();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && settingMenu->isVisible()) {
        hideSettingMenu();
        event->accept();
        return;
    }
    event->ignore();
    qCDebug(lcViews) << "key press ignored:" << event->key();
}

void MainView::keyReleaseEvent(QKeyEvent* event)
{
    event->ignore();
    qCDebug(lcViews) << "key release ignored:" << event->key();
}
