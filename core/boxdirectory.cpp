/*
 * Routes requests for a box number to the controller family that owns it, through a relay sender
 * where one is set and otherwise by a direct call. Page and profile requests find the owner
 * through entryOf, which takes the first entry marking the box, so the order of adding settles
 * shared numbers. Presence is asked anew at each lookup, so a changed map takes effect at once. At
 * shutdown, beginStop comes before stop.
 */
#include "boxdirectory.h"

#include "settings/logcategories.h"
#include "settings/types.h"

#include <utility>

BoxDirectory::BoxDirectory() = default;
BoxDirectory::~BoxDirectory() = default;

BoxFamily& BoxDirectory::add(std::unique_ptr<BoxFamily> family, Relay relay)
{
    m_entries.push_back({std::move(family), std::move(relay)});
    // The reference outlives later growth of the vector, because only the owning pointer moves,
    // not the family.
    return *m_entries.back().family;
}

const BoxDirectory::Entry* BoxDirectory::entryOf(int box) const
{
    for (const Entry& e : m_entries)
        if (e.family->present(box))
            return &e;
    return nullptr;
}

BoxFamily* BoxDirectory::familyOf(int box) const
{
    const Entry* e = entryOf(box);
    return e ? e->family.get() : nullptr;
}

int BoxDirectory::firstPresent() const
{
    for (int box = 0; box < BoxCount; ++box)
        if (familyOf(box))
            return box;
    return -1;
}

PresenceRules::Maps BoxDirectory::presenceMaps() const
{
    PresenceRules::Maps maps;
    for (const Entry& e : m_entries)
        maps.push_back(e.family->presenceMap());
    return maps;
}

int BoxDirectory::portCount(int box) const
{
    const BoxFamily* f = familyOf(box);
    return f ? f->portCount() : 0;
}

bool BoxDirectory::countsAtStart(int box) const
{
    // entryOf would not do here: a family that does not count at start could mark the box first
    // and hide a later one that does.
    for (const Entry& e : m_entries)
        if (e.family->countsAtStart() && e.family->present(box))
            return true;
    return false;
}

int BoxDirectory::initialBox() const
{
    for (int box = 0; box < BoxCount; ++box)
        if (countsAtStart(box))
            return box;
    return -1;
}

int BoxDirectory::initialBoxType(int box) const
{
    for (const Entry& e : m_entries)
        if (e.family->countsAtStart() && e.family->present(box))
            return e.family->boxType();
    return m_entries.empty() ? BoxTypeDezu : m_entries.front().family->boxType();
}

bool BoxDirectory::showBox(int box)
{
    const Entry* e = entryOf(box);
    if (!e)
        return false;
    if (e->relay.showBox)
        e->relay.showBox(box);
    else
        e->family->showBox(box);
    return true;
}

BoxDirectory::HotPlug BoxDirectory::deviceChanged(const QString& path, bool arrival)
{
    HotPlug out;
    for (Entry& e : m_entries) {
        BoxFamily& family = *e.family;
        const int box = family.hotPlugBox(path);
        if (box == BoxFamily::NoBox)
            continue;
        // This comes before the range test, so a device that names no particular box (AnyBox, -2)
        // can still ask for a check, though nothing is marked or re-detected for it.
        if (arrival || family.checksOnRemoval())
            out.check = true;
        if (box < 0 || box >= BoxCount)
            continue;
        if (family.marksOnHotPlug())
            family.mark(box, arrival);
        // Stays Later when a relay takes the request, so a relayed re-detection never adds an
        // answer below.
        BoxFamily::Answer answer = BoxFamily::Answer::Later;
        if (e.relay.redetect)
            e.relay.redetect(box);
        else
            answer = family.redetect(box);
        // Immediate answers are reported for removals only; on arrival the result is dropped.
        if (!arrival && answer != BoxFamily::Answer::Later)
            out.answers.emplace_back(box, answer == BoxFamily::Answer::Controllable);
    }
    return out;
}

void BoxDirectory::saveProfile(int box, int profile)
{
    const Entry* e = entryOf(box);
    // An unmarked box falls back to the first family, so its save is not lost; with no families
    // nothing happens.
    if (!e && !m_entries.empty())
        e = &m_entries.front();
    if (!e)
        return;
    if (e->relay.save)
        e->relay.save(box, profile);
    else
        e->family->saveProfile(box, profile);
}

void BoxDirectory::selectProfile(int box, int profile)
{
    const Entry* e = entryOf(box);
    if (!e) {
        qCInfo(lcApp) << "no family marks box" << box << "; profile" << profile << "is not selected";
        return;
    }
    if (e->relay.select)
        e->relay.select(box, profile);
    else
        e->family->selectProfile(box, profile);
}

void BoxDirectory::sendExitFrames(int budgetMs)
{
    // Started once, before the loop, so all boxes share one budget instead of each getting its
    // own.
    const QDeadlineTimer deadline(budgetMs);
    for (int box = 0; box < BoxCount; ++box)
        for (auto e = m_entries.rbegin(); e != m_entries.rend(); ++e)
            if (e->family->sendExitFrames(box, deadline))
                break;
}

void BoxDirectory::beginStop()
{
    for (Entry& e : m_entries)
        e.family->beginStop();
}

void BoxDirectory::stop()
{
    for (Entry& e : m_entries)
        e.family->stop();
}
