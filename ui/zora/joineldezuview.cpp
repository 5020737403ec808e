/*
 * Builds a fixed-size page of pictures, captions and controls and paints a ring behind its palette
 * picture. The constructor does most of the work: it places the children at pixel positions,
 * leaves them to Qt's parent ownership, and keeps pointers to some of them in public members. The
 * palette position it stores also feeds paletteRing(), which paintEvent() draws, so picture and
 * ring move together. resetLanguage() later rewrites the translated texts in place, without
 * rebuilding a widget.
 */
#include "joineldezuview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

namespace {

QString url(const char* picture)
{
    // The quotes keep a path with spaces in one piece when the style sheet is parsed. Both parts
    // go in through one arg() call, so a percent sign in the directory is not taken for a
    // placeholder.
    return QStringLiteral("url(\"%1%2\")").arg(appDirPrefix, QLatin1String(picture));
}

QLabel* pictureLabel(QWidget* parent, const QRect& rect, const char* picture, const char* objectName = nullptr)
{
    auto* label = new QLabel(parent);
    if (objectName)
        label->setObjectName(QLatin1String(objectName));
    label->setGeometry(rect);
    // border-image stretches the picture to the label's rectangle, whatever its own size. The rule
    // has no selector and so reaches child widgets too; a child needs its own border-image, as the
    // icon inside `side` has.
    label->setStyleSheet(QStringLiteral("border-image: %1;").arg(url(picture)));
    return label;
}

// A mode button's look: `text` on `picture`, `checkedText` on
// `checkedPicture` when toggled on, `pressedPicture` while pressed.
QString modeStyle(const QString& text, const char* picture, const QString& checkedText, const char* checkedPicture,
                  const char* pressedPicture)
{
    // The :checked and :pressed rules weigh the same, so the later one wins and a checked button
    // held down shows the pressed picture. That last rule sets no text, so the checked font and
    // colour stay.
    return QStringLiteral("QPushButton{%1 border-image: %2;}QPushButton:checked{%3 border-image: %4;}"
                          "QPushButton:pressed{border-image: %5;}")
        .arg(text, url(picture), checkedText, url(checkedPicture), url(pressedPicture));
}

} // namespace

JoinelDezuView::JoinelDezuView(QWidget* parent)
    : QWidget(parent)
{
    // The size has to be set first, because the background is scaled to size(). If the picture
    // does not load, the default palette stays and still fills the page.
    setGeometry(0, 0, PageWidth, PageHeight);
    const QPixmap background(appDirPrefix + QStringLiteral("Images/profile_area.png"));
    if (!background.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window,
                     QBrush(background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        setPalette(pal);
    }
    setAutoFillBackground(true);
    setMouseTracking(true);

    QLabel* side = pictureLabel(this, QRect(10, 54, 37, 71), "Images/VeluDezu/Side.png");
    pictureLabel(side, QRect(-1, 0, 37, 70), "Images/JoinelDezu/JoinelDezu_icon.png");
    side->lower();

    pictureLabel(this, QRect(113, 54, 95, 1), "Images/fanNameLine.png", "label_editFanNameLine");
    pictureLabel(this, QRect(208, 40, 12, 12), "Images/editFanNanePen.png", "btn_editFanName");
    // Lies exactly over the picture label of the same object name; as the later sibling it is on
    // top and gets the clicks.
    btn_editFanName = new QPushButton(this);
    btn_editFanName->setObjectName(QStringLiteral("btn_editFanName"));
    btn_editFanName->setGeometry(208, 40, 12, 12);
    btn_editFanName->setCheckable(true);
    btn_editFanName->setStyleSheet(QStringLiteral("border-image: %1;").arg(url("Images/editFanNanePen.png")));

    auto* topBar = new QPushButton(this);
    topBar->setObjectName(QStringLiteral("btn_fanNum"));
    topBar->setGeometry(60, 14, 200, 20);
    // The id selector keeps the bar's picture off close_Monitor, which is a QPushButton inside
    // this one.
    topBar->setStyleSheet(QStringLiteral("QPushButton#btn_fanNum{font-family: Arial; color:white; font-size:14px; "
                                         "text-align:left; border-image: %1;}")
                              .arg(url("Images/top_bar.png")));
    titleLabel = new QLabel(topBar);
    titleLabel->setGeometry(50, 0, 150, 20);
    titleLabel->setStyleSheet(QStringLiteral("font-family: Arial; color:white; font-size:14px; text-align:left;"));
    // There is one fitting per page, so the number is always 1.
    titleLabel->setText(QStringLiteral("1 ") + tr("Joinel Zora"));
    close_Monitor = new QPushButton(topBar);
    close_Monitor->setObjectName(QStringLiteral("close_Monitor"));
    close_Monitor->setGeometry(35, 3, 14, 14);
    close_Monitor->setFlat(true);

    pictureLabel(this, QRect(11, 295, 301, 44), "Images/curve.png");

    btn_turnoff = new QPushButton(this);
    btn_turnoff->setObjectName(QStringLiteral("btn_turnoff"));
    btn_turnoff->setGeometry(273, 226, 26, 30);
    btn_turnoff->setCheckable(true);
    turnOffButtonStyle = QStringLiteral("QPushButton{border-image: %1;}QPushButton:checked{border-image: %2;}")
                             .arg(url("Images/light.png"), url("Images/light_off.png"));
    btn_turnoff->setStyleSheet(turnOffButtonStyle);

    // Integer division: (322 - 163) / 2 = 79, which leaves 79 pixels on the left and 80 on the
    // right.
    paletteX = (PageWidth - PaletteSize) / 2;
    paletteY = 75;
    paletteLabel = pictureLabel(this, QRect(paletteX, paletteY, PaletteSize, PaletteSize), "Images/palette.png");

    const QString white12 = QStringLiteral("font-family: Arial; font-size:12px; color:white;");
    rgbButtonStyle = modeStyle(white12, "Images/Halvo/btn_RGB_Mode.png", white12, "Images/Halvo/btn_RGB_Mode_h.png",
                               "Images/Halvo/btn_RGB_Mode.png");
    flashButtonStyle = modeStyle(white12, "Images/JoinelDezu/Flash.png", white12, "Images/JoinelDezu/Flash.png",
                                 "Images/JoinelDezu/Flash.png");
    blinkButtonStyle = modeStyle(QStringLiteral("font-family: Arial; font-size:14px; font-weight:bold; color:#02A0EA;"),
                                 "Images/JoinelDezu/blink.png",
                                 QStringLiteral("font-family: Arial; font-size:14px; font-weight:bold; color:white;"),
                                 "Images/JoinelDezu/btn_blink_h.png", "Images/JoinelDezu/btn_blink.png");
    const QString styles[3] = {rgbButtonStyle, flashButtonStyle, blinkButtonStyle};
    const QString captions[3] = {tr("RGB"), tr("Flash"), tr("Blink")};
    // Centres the 53-pixel buttons on the quarter points 80, 161 and 241, giving left edges of 53,
    // 134 and 214.
    const int xs[3] = {PageWidth / 4 - 27, PageWidth / 2 - 27, 3 * PageWidth / 4 - 27};
    modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        modeButton[i] = new QPushButton(this);
        modeButton[i]->setGeometry(xs[i], 337, 53, 53);
        modeButton[i]->setCheckable(true);
        modeButton[i]->setStyleSheet(styles[i]);
        // The ids run from 1 to 3, not from 0. A QButtonGroup is exclusive by default, so checking
        // one button clears the others; none is checked at the start.
        modeGroup->addButton(modeButton[i], i + 1);
        modeCaption[i] = new QLabel(this);
        modeCaption[i]->setGeometry(xs[i], 380, 53, 53);
        modeCaption[i]->setStyleSheet(QStringLiteral("font-family: Arial; font-size:12px;"));
        modeCaption[i]->setText(captions[i]);
    }

    slider_Light = new QSlider(Qt::Horizontal, this);
    slider_Light->setObjectName(QStringLiteral("slider_Light"));
    slider_Light->setGeometry(141, 275, 147, 17);
    slider_Light->setRange(0, 10);
    slider_Light->setSingleStep(1);
    slider_Light->setPageStep(1);
    slider_Light->setValue(10);
    slider_Light->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal {background:qlineargradient(x1 : 0, y1 : 0, x2 : 1, y2 : 0, "
                       "stop : 0 rgb(0,0,0), stop : 1 rgb(255,255,255)); border-radius: 3px; height: 6px; "
                       "margin: -4px 6px 0px 6px;} QSlider::handle:horizontal {border-image: %1; width: 15px; "
                       "height: 15px; margin: 0px -6px -9px -6px;}")
            .arg(url("Images/bar_bright.png")));
    brightnessCaption = new QLabel(this);
    brightnessCaption->setGeometry(30, 275, 110, 14);
    brightnessCaption->setStyleSheet(QStringLiteral("font-family: Arial; font-size:10px; color:black;"));
    brightnessCaption->setAlignment(Qt::AlignCenter);
    brightnessCaption->setText(tr("LED BRIGHTNESS"));
    qCDebug(lcPlusViews) << "JoinelDezuView--this->size():" << size();
}

QRect JoinelDezuView::paletteRing() const
{
    // (182 - 163) / 2 is 9 in integers, so with the palette at (79, 75) the ring's square starts
    // at (70, 66). It overhangs by 9 pixels left and top and 10 right and bottom.
    constexpr int Margin = (RingSize - PaletteSize) / 2;
    return QRect(paletteX - Margin, paletteY - Margin, RingSize, RingSize);
}

void JoinelDezuView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 8-pixel pen straddles the outline, 4 pixels to each side. Children are painted after
    // their parent, so the palette label covers the ring wherever they overlap.
    painter.setPen(QPen(QColor(255, 0, 0), 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(paletteRing());
}

// An empty override leaves the event accepted, while QWidget's default would ignore it and pass it
// on to the parent. Presses that reach the page therefore end here, and moves likewise below.
void JoinelDezuView::mousePressEvent(QMouseEvent*) {}

void JoinelDezuView::mouseMoveEvent(QMouseEvent*) {}

void JoinelDezuView::resetLanguage(int)
{
    // tr() uses the translators installed at this moment, so they must be switched before the
    // call; the argument is not read. The "1 " stays outside the translated text, as in the
    // constructor.
    titleLabel->setText(QStringLiteral("1 ") + tr("Joinel Zora"));
    const QString captions[3] = {tr("RGB"), tr("Flash"), tr("Blink")};
    for (int i = 0; i < 3; ++i)
        modeCaption[i]->setText(captions[i]);
    brightnessCaption->setText(tr("LED BRIGHTNESS"));
}
