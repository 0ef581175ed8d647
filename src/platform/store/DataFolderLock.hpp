#pragma once
#include <filesystem>

namespace platform {

// One copy of the game owns a data folder at a time. The claim is an advisory lock (flock) on the
// save file, which the system drops when the process ends, however it ends: a crash leaves no stale
// lock behind. SQLite's own locks are of another kind (fcntl) and never meet this one.
class DataFolderLock {
public:
    enum class State {
        Held,         // this process owns the folder
        Busy,         // another process owns it: touch nothing
        Unavailable,  // no lock can be taken here (a read-only folder): run without one
    };

    // Tries once, never waits. Makes the missing folders (for the user alone) and an empty save
    // file (0600) when there is none, so that two copies starting together on a new folder meet.
    explicit DataFolderLock(std::filesystem::path file);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // After the save file was moved aside and a new one goes in its place: the claim moves to the
    // new file. False when the new file cannot be locked.
    bool relock();

private:
    void take();
    void release();

    std::filesystem::path file_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

}  // namespace platform
