/*
 * Builds one tile of the sync view: a device's caption and picture with a Sync On and a Sync Off
 * button. The owner first gives the device number, which selects the look from a fixed table and
 * is kept for reporting, and then presets the state without causing a signal. A user's click on
 * either button goes through one slot, which sends the device number and the chosen state. The
 * tile stores and applies nothing itself.
 */
#include "syncobjview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>

namespace {

struct DeviceLook
{
    // Must match the device numbers the main view passes to setDeviceType. The picture is a bare
    // file name without folder or extension, so two devices can share one.
    int number;
    const char* picture;
    const char* caption;
};

// Captions are device names and stay untranslated.
constexpr DeviceLook deviceLooks[] = {
    {1, "power", "Vendra"},
    {2, "kb", "Keyboard"},
    {3, "headset", "Headset"},
    {4, "mouse", "Mouse-Ebonet"},
    {5, "mouse", "Mouse-Mordal"},
    {6, "mousePad", "Mouse Pad"},
};

// Returns a pointer into the static table, or null for an unknown number; the two helpers below
// turn that null into an empty string.
const DeviceLook* lookOf(int number)
{
    for (const DeviceLook& look : deviceLooks) {
        if (look.number == number)
            return &look;
    }
    return nullptr;
}

constexpr int TileWidth = 231;
constexpr int TileHeight = 191;
constexpr int SyncOnId = 1;
constexpr int SyncOffId = 0;

QString pictureName(int number)
{
    const DeviceLook* look = lookOf(number);
    return look ? QString::fromLatin1(look->picture) : QString();
}

QString caption(int number)
{
    const DeviceLook* look = lookOf(number);
    return look ? QString::fromLatin1(look->caption) : QString();
}

// The checked rule stands after the hover rule, so a checked button keeps its own text colour
// under the pointer.
const char* const radioStyle =
    "QRadioButton{font-family: Arial; font-size:12px; color:rgb(255,255,255);}"
    "QRadioButton:hover{color:rgba(44,170,220,0.9);"
    "background:qlineargradient(x1:1, y1:0, x2:0, y2:0, stop:0 rgb(44,110,134), stop:0.9 rgb(0,0,0));}"
    "QRadioButton:checked{font-family: Arial; font-size:12px; color:rgb(51,187,255);}";

} // namespace

SyncObjView::SyncObjView(QWidget* parent)
    : QWidget(parent)
{
    QPalette pal = palette();
    // Alpha 0 makes the background fully transparent, so the parent shows through.
    pal.setColor(QPalette::All, QPalette::Window, QColor(0, 255, 0, 0));
    setPalette(pal);
    setAutoFillBackground(true);
    // Set before the labels, because the caption takes its width from width().
    setGeometry(0, 0, TileWidth, TileHeight);

    nameLabel = new QLabel(QStringLiteral("Device Name"), this);
    nameLabel->setObjectName(QStringLiteral("label_deviceName"));
    nameLabel->setGeometry(0, 0, width(), 30);
    nameLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    nameLabel->setStyleSheet(QStringLiteral(
        "QLabel#label_deviceName{font-family: Arial; font-size:12px; color:rgba(255,255,255,0.9);}"));

    pictureLabel = new QLabel(this);
    // The style sheet set later selects by this name. Without it the picture would also apply to
    // child labels.
    pictureLabel->setObjectName(QStringLiteral("label_deviceBackground"));
    pictureLabel->setGeometry(0, 30, 231, 151);

    // The buttons are children of the picture, so their positions count from its corner: y = 51
    // here is 81 in the tile.
    syncOnButton = new QRadioButton(QStringLiteral("Sync On"), pictureLabel);
    syncOnButton->setObjectName(QStringLiteral("SyncOn"));
    syncOnButton->setGeometry(13, 51, 70, 17);
    syncOffButton = new QRadioButton(QStringLiteral("Sync Off"), pictureLabel);
    syncOffButton->setObjectName(QStringLiteral("SyncOff"));
    syncOffButton->setGeometry(13, 76, 70, 17);
    const QString style = QString::fromLatin1(radioStyle);
    syncOnButton->setStyleSheet(style);
    syncOffButton->setStyleSheet(style);

    syncGroup = new QButtonGroup(this);
    syncGroup->addButton(syncOnButton, SyncOnId);
    syncGroup->addButton(syncOffButton, SyncOffId);
    syncOffButton->setChecked(true);

    // clicked() comes from the user, while toggled() would also fire for setSyncState and for both
    // buttons at a change.
    connect(syncOnButton, &QRadioButton::clicked, this, &SyncObjView::radioBtnSlot);
    connect(syncOffButton, &QRadioButton::clicked, this, &SyncObjView::radioBtnSlot);
}

void SyncObjView::setDeviceType(int number)
{
    // Kept because sendSyncEvent has to name the device. Number 6 leads to
    // "Images/Sync/mousePad.png"; an unknown number leaves the file name and caption empty.
    deviceIndex = number;
    const QString path = appDirPrefix + QStringLiteral("Images/Sync/") + pictureName(number) + QStringLiteral(".png");
    pictureLabel->setStyleSheet(QStringLiteral("QLabel#label_deviceBackground{border-image: url(\"") + path
                                + QStringLiteral("\");}"));
    nameLabel->setText(caption(number));
}

void SyncObjView::setSyncState(bool on)
{
    // setChecked on a button emits no clicked(), so nothing is reported.
    (on ? syncOnButton : syncOffButton)->setChecked(true);
}

void SyncObjView::radioBtnSlot()
{
    // The group has already switched when clicked() arrives, so this is the new choice. Clicking
    // the button that is already checked reports the same state again.
    const int id = syncGroup->checkedId();
    qCDebug(lcViews) << "radioBtnSlot===>" << id;
    emit sendSyncEvent(deviceIndex, id == SyncOnId);
}
