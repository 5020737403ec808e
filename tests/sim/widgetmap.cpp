/*
 * Turns the live window into plain text lines, one per control, and keeps a file in step with
 * them. A timer calls write(), which asks text() for the whole map, compares it with the last one
 * saved and replaces the file only when something differs. text() walks the main view's pages,
 * tabs and box buttons and leaves the formatting of widgets to entry(). Nothing but the saved text
 * is kept between rounds, so moved, hidden or relabelled controls show up on the next tick.
 */
#include "widgetmap.h"

#include "app/qvhalvorainbow.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/mainview/mainview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/zora/rainbowfan.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace {

// A change on the screen reaches the file on a later tick, so a reader has to poll for it rather
// than look once.
constexpr int RewriteMs = 200;

// A null widget gives an empty string and so no line at all. A visible 24 by 24 button led3 of
// port 0 at (812, 440) gives "0 led3 812 440 24 24 1 " with an empty text at the end.
QString entry(int port, const QString& name, const QWidget* w, const QString& text = QString())
{
    if (!w)
        return QString();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    // The text may hold spaces, so it is the last field, and a line break in it would split the
    // entry in two. Being filled in last also keeps a %1 inside it from being taken for a
    // placeholder.
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
        .arg(port)
        .arg(name)
        .arg(at.x())
        .arg(at.y())
        .arg(w->width())
        .arg(w->height())
        .arg(w->isVisible() ? 1 : 0)
        .arg(flat);
}

} // namespace

WidgetMap::WidgetMap(const QString& path, QObject* parent)
    : QObject(parent)
    , m_path(path)
{
    // The timer is a child and stops with this object. The first map comes one interval after
    // construction, not at once.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &WidgetMap::write);
    timer->start(RewriteMs);
}

QString WidgetMap::text()
{
    QString out;
    // Without a main view the map is empty, which equals the initial m_last, so write() creates no
    // file before the window exists.
    if (!mainView)
        return out;
    for (int port = 0; port < DezuPortCount; ++port) {
        const RainbowFan* p = mainView->rainbowFanView[port];
        // A page without btn_fanNum is passed over whole. The lines below read text() and value()
        // straight from its labels and sliders, and those arguments are evaluated before entry()
        // can check for null.
        if (!p || !p->btn_fanNum)
            continue;
        out += entry(port, QStringLiteral("page"), p);
        out += entry(port, QStringLiteral("btn_LightModeLeft"), p->btn_LightModeLeft);
        out += entry(port, QStringLiteral("btn_LightModeRight"), p->btn_LightModeRight);
        out += entry(port, QStringLiteral("lightModeLabel"), p->lightModeLabel, p->lightModeLabel->text());
        out += entry(port, QStringLiteral("btn_ColorModeLeft"), p->btn_ColorModeLeft);
        out += entry(port, QStringLiteral("btn_ColorModeRight"), p->btn_ColorModeRight);
        out += entry(port, QStringLiteral("colorModeLabel"), p->colorModeLabel, p->colorModeLabel->text());
        out += entry(port, QStringLiteral("paletteLabel"), p->paletteLabel);
        out += entry(port, QStringLiteral("SelectType"), p->pageComboBox, p->pageComboBox->currentText());
        // ledMask is text without a widget of its own, so it borrows the palette's rectangle.
        out += entry(port, QStringLiteral("ledMask"), p->paletteLabel, p->ledMask);
        for (int i = 0; i < RainbowFan::LedCount; ++i)
            out += entry(port, QStringLiteral("led%1").arg(i), p->btn_Led[i]);
        out += entry(port, QStringLiteral("btn_pwm"), p->btn_pwm, p->btn_pwm->isChecked() ? QStringLiteral("1")
                                                                                          : QStringLiteral("0"));
        out += entry(port, QStringLiteral("slider_FanSpeed_Num"), p->slider_FanSpeed_Num,
                     QString::number(p->slider_FanSpeed_Num->value()));
        out += entry(port, QStringLiteral("slider_FanSpeed_Per"), p->slider_FanSpeed_Per,
                     QString::number(p->slider_FanSpeed_Per->value()));
        out += entry(port, QStringLiteral("close_Monitor"), p->close_Monitor,
                     p->isMonitor ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // The page tabs, by port.
    if (const auto* tabs = mainView->findChild<QTabWidget*>()) {
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            // tabRect() is in the bar's own coordinates, so the bar does the mapping, not the tab
            // widget. The last field of the line is 1 for the current tab and 0 for the others.
            const QRect r = bar->tabRect(i);
            const QPoint at = bar->mapToGlobal(r.topLeft());
            out += QStringLiteral("%1 tab %2 %3 %4 %5 %6 %7\n")
                       .arg(i)
                       .arg(at.x())
                       .arg(at.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(bar->isVisible() ? 1 : 0)
                       .arg(tabs->currentIndex() == i ? 1 : 0);
        }
    }
    // The box bar, as port -1, and the first-generation pages by fan.
    for (int box = 0; box < MainView::BoxButtonCount; ++box)
        out += entry(-1, QStringLiteral("box%1").arg(box), mainView->boxButton[box],
                     mainView->boxButton[box]->isChecked() ? QStringLiteral("checked") : QString());
    for (int fan = 0; fan < MainView::HalvoFanCount; ++fan) {
        const HalvoRGBFanView* h = mainView->halvoRGBFanView[fan];
        out += entry(fan, QStringLiteral("halvoPage"), h);
        out += entry(fan, QStringLiteral("halvoPalette"), h->paletteLabel);
        out += entry(fan, QStringLiteral("halvoRGB"), h->rgbButton);
    }
    // The Ternal pages by fan: the ring rows, the first LEDs and the palette.
    for (int fan = 0; fan < MainView::TernalFanCount; ++fan) {
        const HalvoDezuXView* t = mainView->halvoDezuXView[fan];
        if (!t)
            continue;
        out += entry(fan, QStringLiteral("ternalPage"), t);
        out += entry(fan, QStringLiteral("ternalPalette"), t->paletteLabel);
        for (int ring = 0; ring < HalvoDezuXView::RingCount; ++ring) {
            // Ring names count from 1 but LED names from 0: ring 0 gives ternalLightMode1, LED 0
            // gives ternalLed0.
            const QString n = QString::number(ring + 1);
            out += entry(fan, QStringLiteral("ternalLightModeRight") + n, t->btn_LightModeRight[ring]);
            out += entry(fan, QStringLiteral("ternalLightMode") + n, t->lightModeLabel[ring],
                         t->lightModeLabel[ring]->text());
        }
        for (int led = 0; led < 12; ++led)
            out += entry(fan, QStringLiteral("ternalLed%1").arg(led), t->btn_Led[led],
                         t->btn_Led[led]->isChecked() ? QStringLiteral("checked") : QString());
    }
    return out;
}

void WidgetMap::write()
{
    const QString now = text();
    if (now == m_last)
        return;
    // QSaveFile writes to a temporary file that commit() renames over the old one, so a reader
    // gets a whole map, old or new, and not half of one.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(now.toUtf8());
    // m_last changes only after a successful commit, so a failed open or commit is tried again on
    // the next tick.
    if (file.commit())
        m_last = now;
}
