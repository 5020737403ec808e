/*
 * Maps a spoken phrase to a demonstration number by searching a fixed table from top to bottom;
 * the first row that matches wins.
 */
#include "voicedemowords.h"

#include "settings/types.h"

namespace {

// Up to three words of each kind; the unused places are null.
struct Row {
    int demo;
    const char* contains[3];  // any letter case
    const char* equals[3];    // exact
};

// Order matters when a phrase fits several rows: "voice3 voice1" gives DE_HelloZeviv, whose row
// comes first.
const Row rows[] = {
    {DE_HelloQV, {"voice0", "hello quovane", "voice9"}, {"Hello QV"}},
    {DE_HelloZeviv, {"voice1"}, {"Hello Zeviv"}},
    {DE_HelloZUZ, {"voice2"}, {"Hello ZUZ"}},
    {DE_HelloZoveze, {"voice3"}, {"Hello Zoveze"}},
    {DE_HelloVAZIROZ, {"voice4"}, {"Hello ROG", "Hello ASUS"}},
    {DE_HelloDedaridu, {"voice5"}, {"Hello Dedaridu", "Dedaridu"}},
    {DE_HelloZAV, {"voice6"}, {"Hello ZAV", "ZAV"}},
    {DE_WelcomeToVOV, {"voice7", "one two three"}, {"Welcome to VOV", "VOV", "123"}},
    {DE_QVNumberOne, {"voice8"}, {"QV number one", "QV No.1"}},
};

} // namespace

namespace VoiceDemoWords {

int demoFor(const QString& phrase)
{
    for (const Row& row : rows) {
        // The null test is needed because an unused place would become an empty text, which every
        // phrase contains. "VOICE4 please" matches here, while "hello zuz" matches neither list
        // and gives -1.
        for (const char* word : row.contains)
            if (word && phrase.contains(QLatin1String(word), Qt::CaseInsensitive))
                return row.demo;
        for (const char* text : row.equals)
            if (text && phrase == QLatin1String(text))
                return row.demo;
    }
    return -1;
}

} // namespace VoiceDemoWords
