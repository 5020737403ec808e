// Feeds arbitrary bytes to the mobile application's server path: as a client
// stream cut into records, each record decoded and dispatched, and as a
// decoded request text given straight to the dispatcher.

#include "remote/recordstream.h"
#include "remote/remotedispatcher.h"
#include "remote/remoterecord.h"

#include "fakeremoteservices.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

FakeRemoteServices& world()
{
    static FakeRemoteServices s = [] {
        FakeRemoteServices w;
        w.zoraMap = QStringLiteral("1110000000000001");
        w.halvoMap = QStringLiteral("0001100000000000");
        w.selected = 1;
        w.fanTypes[0] = {0, 1, 7, 3, 0};
        return w;
    }();
    return s;
}

void dispatch(const QVariantMap& request)
{
    FakeRemoteServices& s = world();
    s.calls.clear();
    RemoteDispatcher(s).dispatch(request);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));

    RecordStream stream;
    for (const QByteArray& record : stream.append(bytes)) {
        const RemoteRecord::Parsed parsed = RemoteRecord::parse(record);
        if (parsed.kind == RemoteRecord::Kind::Request)
            dispatch(parsed.request);
    }

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        dispatch(doc.object().toVariantMap());
    return 0;
}
