// The controller families of the main window: each is added to the box
// directory once its service is made. The order is the directory's order of
// ownership: Zora, Vyk, first generation, Joinel Zora, Ternal.

#include "qvhalvorainbow.h"

#include "core/boxdirectory.h"

#include "devices/firstgen/firstgenfamily.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/ternalfamily.h"
#include "devices/vyk/vykfamily.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/joinelfamily.h"
#include "devices/zora/zorafamily.h"
#include "settings/types.h"

void QvHalvoRainbow::registerFamilies()
{
    // The existing families' requests go out through the window's own
    // signals, to which their services are wired.
    const auto relay = [this](void (QvHalvoRainbow::*signal)(int, int)) {
        return [this, signal](int box, int profile) { (this->*signal)(box, profile); };
    };
    const auto relayBox = [this](void (QvHalvoRainbow::*signal)(int)) {
        return [this, signal](int box) { (this->*signal)(box); };
    };
    // The Zora service is told its selected box directly, then asked for the
    // firmware text.
    const auto showZoraBox = [this](int box) {
        dezuHelper->setSelectBoxIndex(box);
        emit sendDezuGetFirmware(box);
    };
    BoxDirectory::Relay zora{relay(&QvHalvoRainbow::sendSaveProfile), relay(&QvHalvoRainbow::sendSelectProfile),
                             relayBox(&QvHalvoRainbow::sendResetBoxRequestByOne), showZoraBox};
    BoxDirectory::Relay vyk{zora.save, zora.select, {}, [this, showZoraBox](int box) {
                                emit sendResetDezuViewRequest();
                                showZoraBox(box);
                            }};
    BoxDirectory::Relay firstGen{relay(&QvHalvoRainbow::sendSaveHalvo),
                                 relay(&QvHalvoRainbow::sendSelectHalvoProfile),
                                 relayBox(&QvHalvoRainbow::sendResetHalvoBoxRequestByOne), [this](int box) {
                                     emit sendResetViewRequest();
                                     emit sendHalvoGetFirmware(box);
                                 }};
    // A box only the Joinel map marks saves through the Zora words.
    BoxDirectory::Relay joinel{zora.save, {}, {}, {}};
    BoxDirectory::Relay ternal{[this](int box, int profile) {
        int save[3] = {TernalFamily::SaveProfileCommand, box, profile};
        emit sendHalvoTernalDataList(HalvoXCommand{save});
    }, {}, {}, {}};

    boxDirectory = std::make_unique<BoxDirectory>();
    boxDirectory->add(std::make_unique<ZoraFamily>(dezuHelper), zora);
    boxDirectory->add(std::make_unique<VykFamily>(dezuHelper), vyk);
    boxDirectory->add(std::make_unique<FirstGenFamily>(halvoHelper, halvoThread), firstGen);
    boxDirectory->add(std::make_unique<JoinelFamily>(), joinel);
    boxDirectory->add(std::make_unique<TernalFamily>(ternalHelper), ternal);
}
