// Voice-script files: reading one by name and handing a script to the Zora
// service, which plays it on the script timer.

#include "qvhalvorainbow.h"

#include "remote/voicescriptfile.h"

#include "devices/zora/halvodezucommandhelper.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

QStringList QvHalvoRainbow::readVoiceScript(QString name)
{
    const VoiceScriptFile::Script script = VoiceScriptFile::read(appDirPrefix, name);
    if (script.found)
        voiceScriptFrequency = script.frequency;
    return script.steps;
}

void QvHalvoRainbow::testReceiveFileData(QStringList steps, int frequency)
{
    qCDebug(lcApp) << "testReceiveFileData" << steps.size() << frequency;
    stopScritpTimer();
    scriptLines = steps;
    scriptInterval = VoiceScriptFile::intervalFor(frequency);
    dezuHelper->setScript(steps);
}
