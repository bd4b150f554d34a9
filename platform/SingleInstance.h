// One running copy per user: the first instance listens on a local socket whose name holds the
// program key and the user id; later ones find it answering.
#pragma once

#include <memory>
#include <string>

namespace vg {

class SingleInstance {
public:
    // Checks at once. A socket left behind by an instance that crashed does not count: when
    // no server answers on it, it is removed and this instance takes the name.
    explicit SingleInstance(const std::string& programKey);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when another instance of the same user was running.
    bool AnotherIsRunning() const { return another_; }
    // The socket's path for the key (the current user's).
    static std::string SocketPath(const std::string& programKey);

private:
    struct Server;
    std::unique_ptr<Server> server_;
    bool another_ = false;
};

} // namespace vg
