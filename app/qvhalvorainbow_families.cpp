// The controller families of the main window: each is added to the box
// directory once its service is made. The order is the directory's order of
// ownership: Zora, Vyk, first generation, Ternal.

#include "qvhalvorainbow.h"

#include "boxdirectory.h"

#include "plus/vykfamily.h"
#include "plus/zorafamily.h"
#include "settings/types.h"
#include "ternal/firstgenfamily.h"
#include "ternal/halvoxcommandhelper.h"
#include "ternal/ternalfamily.h"

void QvHalvoRainbow::registerFamilies()
{
    // The existing families' profile words go out through the window's own
    // signals, to which their services are wired.
    const auto relay = [this](void (QvHalvoRainbow::*signal)(int, int)) {
        return [this, signal](int box, int profile) { (this->*signal)(box, profile); };
    };
    const BoxDirectory::ProfileRelay zoraProfiles{relay(&QvHalvoRainbow::sendSaveProfile),
                                                  relay(&QvHalvoRainbow::sendSelectProfile)};
    const BoxDirectory::ProfileRelay ternalProfiles{[this](int box, int profile) {
        int save[3] = {TernalFamily::SaveProfileCommand, box, profile};
        emit sendHalvoTernalDataList(HalvoXCommand{save});
    }, {}};

    boxDirectory = std::make_unique<BoxDirectory>();
    boxDirectory->add(std::make_unique<ZoraFamily>(dezuHelper), zoraProfiles);
    boxDirectory->add(std::make_unique<VykFamily>(dezuHelper), zoraProfiles);
    boxDirectory->add(std::make_unique<FirstGenFamily>(halvoHelper, halvoThread),
                      {relay(&QvHalvoRainbow::sendSaveHalvo), relay(&QvHalvoRainbow::sendSelectHalvoProfile)});
    boxDirectory->add(std::make_unique<TernalFamily>(ternalHelper), ternalProfiles);
}
