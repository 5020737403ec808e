/*
 * Listens to the X server's key events through the RECORD extension and emits each as a name and
 * flag byte in the form HotKeyChords takes. start() enables the recording; from then on the
 * notifier on the data connection calls readReplies(), Xlib calls recorded() for each record, and
 * handleKey() emits the signal. stop() undoes as much as start() achieved, so it serves a failed
 * start as well as the destructor.
 */
#include "hotkeyobserver.h"

#include "hotkeychords.h"

#include "settings/logcategories.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

struct HotKeyObserver::X {
    // RECORD wants two connections: one to control the context, one that
    // carries the recorded data.
    Display* control = nullptr;
    Display* data = nullptr;
    XRecordContext context = 0;
};

HotKeyObserver::HotKeyObserver(QObject* parent)
    : QObject(parent)
{
}

HotKeyObserver::~HotKeyObserver()
{
    stop();
}

QString HotKeyObserver::keyName(unsigned long keysym, bool* extended)
{
    *extended = false;
    switch (keysym) {
    case XK_Alt_L: return QStringLiteral("Alt");
    case XK_Alt_R:
    // Many layouts report AltGr as ISO_Level3_Shift, so it counts as Right Alt.
    case XK_ISO_Level3_Shift: *extended = true; return QStringLiteral("Right Alt");
    case XK_Prior: *extended = true; return QStringLiteral("Page Up");
    case XK_Next: *extended = true; return QStringLiteral("Page Down");
    case XK_Home: *extended = true; return QStringLiteral("Home");
    case XK_End: *extended = true; return QStringLiteral("End");
    case XK_Insert:
    case XK_Delete:
    case XK_Left:
    case XK_Right:
    case XK_Up:
    case XK_Down:
    case XK_Control_R:
    case XK_Super_L:
    case XK_Super_R:
    case XK_Menu:
    case XK_KP_Divide:
    case XK_KP_Enter:
        *extended = true;
        break;
    default:
        break;
    }
    if (keysym >= XK_0 && keysym <= XK_9)
        return QString(QChar('0' + int(keysym - XK_0)));
    const char* name = XKeysymToString(keysym);
    // A keysym unknown to Xlib has no name; its event still goes out, with an empty one.
    return name ? QString::fromLatin1(name) : QString();
}

bool HotKeyObserver::start()
{
    // The notifier is created last, so its presence means that the recording runs.
    if (m_notifier)
        return true;
    // An X server may exist here too (Xwayland), but it sees only the keys meant for its own
    // clients.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        qCInfo(lcApp) << "hot keys are not available under Wayland";
        return false;
    }
    m_x = new X;
    m_x->control = XOpenDisplay(nullptr);
    // Opened only after the first succeeded, so testing data alone covers both connections.
    m_x->data = m_x->control ? XOpenDisplay(nullptr) : nullptr;
    int major = 0;
    int minor = 0;
    if (!m_x->data || !XRecordQueryVersion(m_x->control, &major, &minor)) {
        qCInfo(lcApp) << "hot keys are not available: no X server with the RECORD extension";
        stop();
        return false;
    }
    XRecordRange* range = XRecordAllocRange();
    if (range) {
        // KeyPress and KeyRelease are neighbouring event codes, so the range holds just these two.
        range->device_events.first = KeyPress;
        range->device_events.last = KeyRelease;
        XRecordClientSpec clients = XRecordAllClients;
        m_x->context = XRecordCreateContext(m_x->control, 0, &clients, 1, &range, 1);
        XFree(range);
    }
    // The context must exist on the server before the data connection uses it.
    XSync(m_x->control, False);
    if (!m_x->context
        || !XRecordEnableContextAsync(
            m_x->data, m_x->context, [](char* closure, XRecordInterceptData* d) { recorded(closure, d); },
            reinterpret_cast<char*>(this))) {
        qCInfo(lcApp) << "hot keys are not available: the key events cannot be recorded";
        stop();
        return false;
    }
    m_notifier = new QSocketNotifier(ConnectionNumber(m_x->data), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &HotKeyObserver::readReplies);
    // Replies may already sit in Xlib's buffer, where the notifier on the socket cannot see them,
    // so they are handled once by hand.
    readReplies();
    return true;
}

void HotKeyObserver::stop()
{
    // The notifier has to go before the connection whose socket it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    if (!m_x)
        return;
    if (m_x->context && m_x->control) {
        // Sent over the control connection, since the data connection is taken up by the
        // recording; the sync lets the server finish before both close.
        XRecordDisableContext(m_x->control, m_x->context);
        XRecordFreeContext(m_x->control, m_x->context);
        XSync(m_x->control, False);
    }
    if (m_x->data)
        XCloseDisplay(m_x->data);
    if (m_x->control)
        XCloseDisplay(m_x->control);
    delete m_x;
    m_x = nullptr;
}

void HotKeyObserver::readReplies()
{
    if (m_x && m_x->data)
        XRecordProcessReplies(m_x->data);
}

void HotKeyObserver::recorded(char* closure, void* data)
{
    auto* self = reinterpret_cast<HotKeyObserver*>(closure);
    auto* d = static_cast<XRecordInterceptData*>(data);
    // data_len counts units of four bytes. Records of other categories, such as the start of the
    // recording, carry no key event.
    if (d->category == XRecordFromServer && d->data && d->data_len * 4 >= 2) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(d->data);
        // The top bit only marks events made by another client's send request and is not part of
        // the type.
        const int type = bytes[0] & 0x7F;
        if (type == KeyPress || type == KeyRelease)
            self->handleKey(bytes[1], type == KeyPress);
    }
    // The callback owns the record and must free it, including those it skipped.
    XRecordFreeData(d);
}

void HotKeyObserver::handleKey(int keycode, bool press)
{
    // Group 0, level 0 names the key as in the first layout without Shift, so Shift+7 is still "7"
    // on a US layout.
    const KeySym keysym = XkbKeycodeToKeysym(m_x->control, KeyCode(keycode), 0, 0);
    bool extended = false;
    const QString name = keyName(keysym, &extended);
    // The Alt state changes before the flags are built: left Alt's own press already carries 0x20,
    // and its release is a bare 0x80 when right Alt is up, which makes HotKeyChords drop the whole
    // chord.
    if (keysym == XK_Alt_L)
        m_leftAlt = press;
    else if (keysym == XK_Alt_R || keysym == XK_ISO_Level3_Shift)
        m_rightAlt = press;
    int flags = extended ? HotKeyChords::FlagExtended : 0;
    if (m_leftAlt || m_rightAlt)
        flags |= HotKeyChords::FlagAltDown;
    if (!press)
        flags |= HotKeyChords::FlagUp;
    emit keyEvent(name, flags);
}
