// The per-user instance check on a local socket.
#include "platform/SingleInstance.h"

#include "platform/WindowImpl.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vg {

struct SingleInstance::Server {
    QLocalServer server;
};

std::string SingleInstance::SocketPath(const std::string& programKey)
{
    // The user's runtime folder is private to the user; the temporary folder is shared, so the
    // user id in the name keeps users apart there.
    QString folder = QDir::tempPath();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        folder = QString::fromLocal8Bit(runtime);
    return FromQ(folder) + "/" + programKey + "-" + std::to_string(getuid()) + ".instance";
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

// An exclusive lock on a file beside the socket for the time of the check: two copies started at
// the same moment would otherwise both find the name free, and the second would remove the
// first's fresh socket. The system drops the lock with the process, so a crash cannot leave it.
class CheckLock {
public:
    explicit CheckLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~CheckLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    CheckLock(const CheckLock&) = delete;
    CheckLock& operator=(const CheckLock&) = delete;

private:
    int fd_;
};

} // namespace

SingleInstance::SingleInstance(const std::string& programKey)
{
    const CheckLock lock(SocketPath(programKey) + ".lock");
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
