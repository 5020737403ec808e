#include "autostart.h"

#include "autostartentry.h"

namespace {

Autostart* s_sharedAutostart = nullptr;

// The user's autostart entry, looked up anew at each call.
class EntryAutostart : public Autostart
{
public:
    bool apply(bool on, const QString& programPath) override { return AutostartEntry().apply(on, programPath); }
};

} // namespace

Autostart::~Autostart() = default;

Autostart& Autostart::shared()
{
    static EntryAutostart entry;
    return s_sharedAutostart ? *s_sharedAutostart : entry;
}

void Autostart::setShared(Autostart* autostart)
{
    s_sharedAutostart = autostart;
}
