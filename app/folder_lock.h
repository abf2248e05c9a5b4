// The lock file that says which process owns a player data folder. The truth
// is the kernel's lock on the open file, not what the file holds: the system
// lets it go when its process dies, however it died, so a lock nobody holds is
// simply taken over, whatever a crash, another host or a full disk left in it.
// The file's text (pid, program, host) is for people who look at the folder.
#pragma once

#include <QString>

class FolderLock {
  public:
    enum class Outcome {
        taken,         // this process holds the folder now
        heldByAnother, // a live process holds it
        cannotBeMade,  // nothing could be locked here: no file can be made, or the path is no file of ours
    };

    explicit FolderLock(QString path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome take();

  private:
    int openLockFile();
    bool stillAtPath() const;
    void writeOwner() const;

    QString m_path;
    int m_fd = -1;
};
