#pragma once
// The texts of the main view's controller warnings.

#include <QString>

namespace BoxWarningText {

// Message and code of a warning: type 0 has the indices 0 to 5, type 1 the
// index 0. Anything else gives empty texts.
QString message(int type, int index);
QString code(int type, int index);

} // namespace BoxWarningText
