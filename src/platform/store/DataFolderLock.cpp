#include "platform/store/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/store/DataFolder.hpp"

namespace platform {

DataFolderLock::DataFolderLock(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.has_parent_path()) makePrivateFolders(file_.parent_path());
    take();
}

DataFolderLock::~DataFolderLock() {
    release();
}

void DataFolderLock::take() {
    state_ = State::Unavailable;
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A save that may be read but not written still tells two copies apart.
    if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) state_ = State::Busy;
    release();
}

void DataFolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DataFolderLock::relock() {
    // The old descriptor holds the file that was moved aside; the claim on it goes with it.
    release();
    take();
    return state_ == State::Held;
}

}  // namespace platform
