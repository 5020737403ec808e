#pragma once
// Style sheets shared by the main view and its pages. Every picture path is
// relative to the program folder and gets appDirPrefix in front.

#include <QString>

namespace ViewStyle {

// The program-folder path of a picture under "Images/".
QString picture(const QString& path);

// A QPushButton style sheet with a normal and a :checked part (Arial, the
// same size in both, text colours and border pictures) and, when a pressed
// picture is given, a :pressed part with that picture only. An empty
// checked picture leaves the :checked part out.
QString button(int fontPx, bool bold, const QString& colour, const QString& checkedColour,
               const QString& picture, const QString& checkedPicture, const QString& pressedPicture = QString());

// The same with separate sizes for the normal and the :checked part.
QString button(int fontPx, int checkedFontPx, bool bold, const QString& colour, const QString& checkedColour,
               const QString& picture, const QString& checkedPicture, const QString& pressedPicture = QString());

} // namespace ViewStyle
