/*
 * Draws a small alert panel cut to the shape of its background picture and parked near the lower
 * right corner of the primary screen. The constructor builds everything but leaves the panel
 * hidden; setControllerNumber fills in the message, and the OK button sends a signal and hides the
 * panel, so the same object serves the next alert. Dragging takes two handlers: the press stores
 * where the panel was grabbed, and a move shifts the window by the distance from that point.
 */
#include "alertview.h"

#include "settings/globals.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry, int pointSize, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setFamily(QStringLiteral("Arial"));
    font.setWeight(75);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

AlertView::AlertView(QWidget*)
    : QWidget(nullptr)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // The picture is the panel: its transparent parts are not part of the window.
    const QPixmap background(appDirPrefix + QStringLiteral("Images/warn_background.png"));
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(background));
    setPalette(palette);
    setMask(background.mask());

    // primaryScreen() is null when no screen is attached, and the panel then keeps its default
    // geometry. Otherwise it stays 20 px off the right edge and 50 px off the bottom: on a 1920 x
    // 1080 screen a 300 x 250 picture starts at 1600, 780.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        setGeometry(s.width() - background.width() - 20, s.height() - background.height() - 50,
                    background.width(), background.height());
    }

    okButton = new QPushButton(this);
    okButton->setGeometry(175, 200, 80, 33);
    okButton->setObjectName(QStringLiteral("btn_fanAlertOK"));
    connect(okButton, &QPushButton::released, this, &AlertView::on_pushButton_clicked);
    okButton->setFlat(true);
    okButton->setStyleSheet(QStringLiteral("QPushButton{color:#02A0EA;font-weight:bold;border-image:url(\"%1\");}"
                                           "QPushButton:pressed{border-image:url(\"%2\");}")
                                .arg(appDirPrefix + QStringLiteral("Images/btn_save.png"),
                                     appDirPrefix + QStringLiteral("Images/btn_save_h.png")));
    auto* okLabel = new QLabel(QStringLiteral("OK"), okButton);
    okLabel->setGeometry(0, 0, 80, 33);
    okLabel->setAlignment(Qt::AlignCenter);
    QFont okFont = okLabel->font();
    okFont.setFamily(QStringLiteral("Arial"));
    okFont.setPointSize(12);
    okFont.setWeight(75);
    okLabel->setFont(okFont);
    okLabel->setStyleSheet(QStringLiteral("color:white;"));
    // Presses go to the button beneath.
    okLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    titleLabel = makeLabel(this, QStringLiteral("Warning"), QRect(0, 110, background.width(), 45), 30, Qt::red);
    alertMessageLabel = makeLabel(this, QString(), QRect(0, 155, background.width(), 45), 30, Qt::yellow);
    // Hidden until a watched fan stops: shown here, it would flash up at
    // every start.
}

void AlertView::setControllerNumber(int box)
{
    alertMessageLabel->setText(QStringLiteral("Controller No. ") + QString::number(box + 1));
}

QString AlertView::message() const
{
    return alertMessageLabel->text();
}

void AlertView::on_pushButton_clicked()
{
    emit alertViewSendData(QStringLiteral("test"));
    hide();
}

void AlertView::mousePressEvent(QMouseEvent* event)
{
    m_pressPosition = event->pos();
}

void AlertView::mouseReleaseEvent(QMouseEvent*) {}

// QWidget's own handler would pass a double click on to mousePressEvent; the empty body leaves the
// stored press position untouched.
void AlertView::mouseDoubleClickEvent(QMouseEvent*) {}

void AlertView::mouseMoveEvent(QMouseEvent* event)
{
    // Positions are relative to the panel, so the grabbed point stays under the pointer: pressed
    // at (50, 20) and now at (60, 25), the window moves by (10, 5).
    if (event->pos().y() < DragBandHeight)
        move(pos() + event->pos() - m_pressPosition);
}
