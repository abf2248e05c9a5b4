// One running copy of the game per player data folder, so two copies never
// write over each other's progress. The first start holds the folder's lock
// file and listens on a local socket in a folder no other user can add to; a
// later start finds the lock held, asks the running copy to come to the front
// and leaves before it opens the store. Only a live process holds the lock,
// and each side of the socket reads a few bytes within one short deadline, so
// neither a lock left behind nor whatever answers on the socket keeps the game
// from opening.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class FolderLock;
class QLocalServer;
class QLocalSocket;

class SingleCopy : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* LOCK_FILE = "Tumbleward.lock";
    // The socket's name in the data folder; elsewhere its name stands for the data folder.
    static constexpr const char* SOCKET_FILE = "Tumbleward.socket";
    // The whole exchange on the socket, for either side.
    static constexpr int DEADLINE_MS = 3000;

    explicit SingleCopy(QString dataFolder, QObject* parent = nullptr);
    ~SingleCopy() override;

    // Takes the folder for this process; false only when a live process holds it. Where no
    // lock can be made (a folder that cannot be written, say) the start goes on unlocked,
    // and the store tells the player what it cannot save.
    bool claim();
    // Asks the copy that holds the folder to come to the front; false when it does not answer in time.
    bool askRunningCopyToShow(int waitMs = DEADLINE_MS) const;
    // Where the copy that holds the folder listens: the login's private runtime folder,
    // else the data folder, else a folder of the player's own in the temporary folder, the
    // first that no other user can add to and whose path fits a socket address. Empty when
    // none does.
    QString socketPath() const;

  Q_SIGNALS:
    // A later start asked this copy to come to the front.
    void showRequested();

  private:
    QString socketName() const;
    void listen();
    void answer();
    void readRequest(QLocalSocket& peer);

    QString m_folder;
    std::unique_ptr<FolderLock> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
