/*
 * Applies style sheets at once or, while a batch is open, keeps the latest one per widget until
 * the outermost Batch closes; pictures come from a cache keyed by path. The batch count, the noted
 * sheets and the cache are shared by all callers and have no lock.
 */
#include "widgetlook.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace WidgetLook {

namespace {

struct Noted {
    // Turns null when the widget dies during a batch, while the hash key keeps the old address.
    QPointer<QWidget> widget;
    QString styleSheet;
};

int openBatches = 0;
QHash<QWidget*, Noted> noted;

void apply(QWidget* widget, const QString& styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

} // namespace

void setStyle(QWidget* widget, const QString& styleSheet)
{
    if (!widget)
        return;
    if (openBatches > 0)
        noted.insert(widget, Noted{widget, styleSheet});
    else
        apply(widget, styleSheet);
}

Batch::Batch()
{
    ++openBatches;
}

Batch::~Batch()
{
    if (--openBatches > 0)
        return;
    // Emptied before the loop, so that a style noted meanwhile does not change the hash being
    // walked.
    const QHash<QWidget*, Noted> due = std::exchange(noted, {});
    for (const Noted& n : due)
        if (n.widget)
            apply(n.widget, n.styleSheet);
}

namespace {

// A few dozen pictures of the program folder; they stay for the program's
// life as the widgets that show them do, and go with the application object.
QHash<QString, QPixmap>& pictures()
{
    static QHash<QString, QPixmap> read;
    return read;
}

} // namespace

QPixmap picture(const QString& path)
{
    QHash<QString, QPixmap>& read = pictures();
    if (read.isEmpty())
        qAddPostRoutine([] { pictures().clear(); });
    auto it = read.constFind(path);
    // A picture that fails to load is kept as a null pixmap and not read again.
    if (it == read.constEnd())
        it = read.insert(path, QPixmap(path));
    return it.value();
}

void setPicture(QLabel* label, const QString& path)
{
    if (!label)
        return;
    const QPixmap p = picture(path);
    if (label->pixmap(Qt::ReturnByValue).cacheKey() == p.cacheKey())
        return;
    label->setPixmap(p);
}

} // namespace WidgetLook
