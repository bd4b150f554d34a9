// The per-user instance check on a local socket.
#include "platform/SingleInstance.h"

#include "platform/WindowImpl.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>
#include <unistd.h>

namespace vg {

struct SingleInstance::Server {
    QLocalServer server;
};

std::string SingleInstance::SocketPath(const std::string& programKey)
{
    return FromQ(QDir::tempPath()) + "/" + programKey + "-" + std::to_string(getuid()) +
           ".instance";
}

namespace {

bool SomeoneAnswers(const QString& path)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    bool answered = socket.waitForConnected(1000);
    socket.abort();
    return answered;
}

} // namespace

SingleInstance::SingleInstance(const std::string& programKey)
{
    QString path = ToQ(SocketPath(programKey));
    if (SomeoneAnswers(path)) {
        another_ = true;
        return;
    }
    // Nobody answers: whatever socket file is there was left behind by a crash.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<Server>();
    server_->server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->server.listen(path)) {
        // Two starting at the same moment: the one that lost the race sees the other now.
        server_.reset();
        if (SomeoneAnswers(path))
            another_ = true;
        else
            std::fprintf(stderr, "instance check: cannot listen on %s\n",
                         path.toLocal8Bit().constData());
    }
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->server.close();
}

} // namespace vg
