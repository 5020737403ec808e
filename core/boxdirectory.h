#pragma once
// Maps a box number to its controller family. Families are asked in the
// order they were added: the first whose presence map marks a number owns
// it for the pages, the profiles and the start-up selection. The main window
// adds its four families once, at construction; later features read the
// directory instead of the presence maps.

#include "boxfamily.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BoxDirectory
{
public:
    using ProfileSender = std::function<void(int box, int profile)>;
    using BoxSender = std::function<void(int box)>;
    // Where a family's requests go when the program sends them through
    // signals of its own, to which the service is wired; an empty sender
    // leaves the family's own call. A relayed re-detection answers later.
    struct Relay {
        ProfileSender save;
        ProfileSender select;
        BoxSender redetect;
        BoxSender showBox;
    };

    // What a hot-plug event meant to the families.
    struct HotPlug {
        // A device of a family came, or one went that leads to a check.
        bool check = false;
        // Boxes whose re-detection after a removal answered at once, with
        // whether each can still be controlled.
        std::vector<std::pair<int, bool>> answers;
    };

    BoxDirectory();
    ~BoxDirectory();
    BoxDirectory(const BoxDirectory&) = delete;
    BoxDirectory& operator=(const BoxDirectory&) = delete;

    // The one registration of a family.
    BoxFamily& add(std::unique_ptr<BoxFamily> family, Relay relay = {});

    int size() const { return int(m_entries.size()); }
    BoxFamily& at(int i) const { return *m_entries[std::size_t(i)].family; }

    // The first family that marks the box, or null.
    BoxFamily* familyOf(int box) const;
    // The lowest box any family marks, or -1.
    int firstPresent() const;
    // Every family's map with its roles, for the presence check.
    PresenceRules::Maps presenceMaps() const;
    // Ports of the box's family; 0 for a box no family marks.
    int portCount(int box) const;

    // The box bar at start: the box is marked by a family that counts at start.
    bool countsAtStart(int box) const;
    // The lowest box that counts at start, or -1.
    int initialBox() const;
    // The page set of the box at start: its first counting family's, else the
    // first family's.
    int initialBoxType(int box) const;

    // The selected box's family brings its service to it; false (and
    // nothing sent) for a box no family marks.
    bool showBox(int box);

    // A device at `path` arrived or left: each family it belongs to marks
    // its map where it does so and re-detects the box, in the order the
    // families were added.
    HotPlug deviceChanged(const QString& path, bool arrival);

    // Profile words go to the box's family; a box that no family marks still
    // gets the first family's save, and a selection goes nowhere.
    void saveProfile(int box, int profile);
    void selectProfile(int box, int profile);

    // The exit frames of every box, each written by its box's worker, side
    // by side; a frame not begun within `budgetMs` of this call is left out.
    // A number two families share goes to the family added last that sends
    // it frames.
    void sendExitFrames(int budgetMs);

    // Every family's threads are told to end first, so they wind down side by
    // side; then each is waited for, in the order the families were added.
    void beginStop();
    void stop();

private:
    struct Entry {
        std::unique_ptr<BoxFamily> family;
        Relay relay;
    };
    const Entry* entryOf(int box) const;
    std::vector<Entry> m_entries;
};
