#pragma once
// The words of the mobile application's voice command that start a
// demonstration sequence.

#include <QString>

namespace VoiceDemoWords {

// The DemoEffect a phrase names, -1 for none. The rows are tried in the
// order of the sequences; a row matches when the phrase contains one of its
// words in any letter case, or equals one of its phrases exactly.
int demoFor(const QString& phrase);

} // namespace VoiceDemoWords
