/*
 * A centred, borderless line edit that starts disabled and reports each gain or loss of keyboard
 * focus as focussed(true) or focussed(false), after QLineEdit has handled the event.
 */
#include "fannamelineedit.h"

#include "settings/logcategories.h"

FanNameLineEdit::FanNameLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(QStringLiteral("labelFanName"));
    setStyleSheet(QStringLiteral(
        "QLineEdit#labelFanName {font-family: Arial; font-size:12px;color: gray; border: 0px solid red;}"));
    setAlignment(Qt::AlignCenter);
    // A disabled widget takes no keyboard focus, so focussed(true) cannot come before the editor
    // is enabled.
    setEnabled(false);
    setPlaceholderText(QStringLiteral("Name"));
}

void FanNameLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    qCDebug(lcPlusViews) << "focusInEvent";
    emit focussed(true);
}

void FanNameLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    qCDebug(lcPlusViews) << "focusOutEvent";
    emit focussed(false);
}
