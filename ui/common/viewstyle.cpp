/*
 * Puts together style sheet text for push buttons without touching a widget. The shorter button
 * overload passes its one size twice to the longer one, which fills the same template for the
 * normal and the checked part.
 */
#include "viewstyle.h"

#include "settings/globals.h"

namespace ViewStyle {

QString picture(const QString& path)
{
    return appDirPrefix + path;
}

QString button(int fontPx, bool bold, const QString& colour, const QString& checkedColour, const QString& normal,
               const QString& checked, const QString& pressed)
{
    return button(fontPx, fontPx, bold, colour, checkedColour, normal, checked, pressed);
}

QString button(int fontPx, int checkedFontPx, bool bold, const QString& colour, const QString& checkedColour,
               const QString& normal, const QString& checked, const QString& pressed)
{
    const QString weight = bold ? QStringLiteral(" font-weight:bold;") : QString();
    const QString part = QStringLiteral("QPushButton%1{font-family: Arial; font-size:%2px;%3 color:%4;"
                                        " border-image: url(%5);}");
    // This form of arg() fills all five markers in one pass, so a percent sign in a path is not
    // taken for a marker.
    QString style = part.arg(QString(), QString::number(fontPx), weight, colour, picture(normal));
    if (!checked.isEmpty())
        style += part.arg(QStringLiteral(":checked"), QString::number(checkedFontPx), weight, checkedColour,
                          picture(checked));
    if (!pressed.isEmpty())
        style += QStringLiteral("QPushButton:pressed{border-image: url(%1);}").arg(picture(pressed));
    return style;
}

} // namespace ViewStyle
