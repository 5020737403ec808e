/*
 * Reads light scripts from JSON, one step per line, and plays them in a loop. parseStep() walks
 * the "Controller" array and readController() the ports "Fan0" to "Fan4" of each entry; box
 * numbers are taken as they come, without a range check. UserScriptPlayer owns the loaded steps
 * and hands out pointers into its list.
 */
#include "userscript.h"

#include "settings/logcategories.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace UserScript {

namespace {

constexpr int PortCount = 5;

// Twelve ints from a JSON array; what is missing or not a number reads as 0.
void readLeds(int* out, const QJsonValue& value)
{
    const QJsonArray array = value.toArray();
    // toInt() also gives 0 for a number that is not whole, so 12.5 reads as 0.
    for (int i = 0; i < DezuLedCount; ++i)
        out[i] = i < array.size() ? array.at(i).toInt() : 0;
}

UserScriptBoxData readController(const QJsonObject& controller)
{
    UserScriptBoxData box;
    box.boxIndex = controller.value(QStringLiteral("ControllerNum")).toInt();
    for (int k = 0; k < PortCount; ++k) {
        const QJsonObject port = controller.value(QStringLiteral("Fan%1").arg(k)).toObject();
        // Ports that are absent or empty are left out, so a position in fanList is not a port
        // number: a controller with only "Fan3" gives one entry, whose fanIndex is 3.
        if (port.isEmpty())
            continue;
        UserScriptData data;
        data.fanIndex = k;
        readLeds(data.rColor, port.value(QStringLiteral("R")));
        readLeds(data.gColor, port.value(QStringLiteral("G")));
        readLeds(data.bColor, port.value(QStringLiteral("B")));
        readLeds(data.brightness, port.value(QStringLiteral("Br")));
        box.fanList.append(data);
    }
    return box;
}

} // namespace

UserScriptStep parseStep(const QString& line)
{
    UserScriptStep step;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcPlus) << "parse Error";
        return step;
    }
    if (!doc.isObject()) {
        qCWarning(lcPlus) << "fffffffffffffffffffffffffffff11111111111111111111";
        return step;
    }
    // An object without a "Controller" array gives an empty step too, but without a log line.
    const QJsonArray controllers = doc.object().value(QStringLiteral("Controller")).toArray();
    for (const QJsonValue& c : controllers)
        step.append(readController(c.toObject()));
    return step;
}

QList<UserScriptStep> parse(const QStringList& lines)
{
    QList<UserScriptStep> steps;
    // A line that fails to parse keeps its place as an empty step, so the steps after it do not
    // move forward by a tick.
    for (const QString& line : lines)
        steps.append(parseStep(line));
    return steps;
}

} // namespace UserScript

void UserScriptPlayer::load(QList<UserScriptStep> steps)
{
    // Replacing the list invalidates the pointer that next() returned earlier.
    m_steps = std::move(steps);
    m_position = 0;
}

const UserScriptStep* UserScriptPlayer::next()
{
    if (m_steps.isEmpty())
        return nullptr;
    if (m_position < 0 || m_position >= m_steps.size())
        m_position = 0;
    const UserScriptStep* step = &m_steps.at(m_position);
    // With three steps the positions run 0, 1, 2, 0; a single step is returned each time.
    m_position = (m_position + 1) % m_steps.size();
    return step;
}
