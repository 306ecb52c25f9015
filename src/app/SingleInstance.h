#pragma once
// One program per data folder. The program that has the folder holds a lock file in it and
// listens for later starts; a later start hands its command-line file over and ends, so two
// programs never write over each other's autosave and memory.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTimer;

namespace veltox {

class LocalChannelServer;

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  enum class Claim {
    Holder,      // this program has the folder (or the folder cannot be written at all)
    HandedOver,  // the program that has it took the command line
    InUse,       // another program has it and could not be reached
  };

  explicit SingleInstance(const QString& dataFolder);
  ~SingleInstance() override;

  // Takes the folder, or (with handOver) gives the command-line file, which may be empty, to
  // the program that has it. A holder that is starting or ending is waited for a moment.
  Claim Take(const QString& commandLineFile, bool handOver);
  // Takes the folder once the program that has it lets go, waiting up to waitMs; never hands
  // anything over. False when it was not let go meanwhile.
  bool TakeWhenFree(int waitMs);
  // From now on later starts reach the holder; until then they wait, as for one that starts.
  // Called once the windows are up, so setting up the server does not hold them back.
  void Listen();

  // Where the files of later starts go. They wait until it is set, and while a modal window
  // is open, so they never land in the middle of a question.
  void SetReceiver(std::function<void(const QString& file)> receiver);

  const QString& Folder() const { return folder_; }
  // The lock file's name in the data folder.
  static QString LockName();
  // Per user and folder, so other folders and other users' programs never meet.
  static QString ServerName(const QString& canonicalFolder);

 Q_SIGNALS:
  // A later start came here: the window comes to the front.
  void Called();

 private:
  bool TryLock();
  bool HandOver(const QString& file);
  void Receive(const QByteArray& message);
  void Deliver();

  QString folder_;  // canonical
  QLockFile lock_;
  LocalChannelServer* server_ = nullptr;
  std::function<void(const QString&)> receiver_;
  QStringList pending_;
  QTimer* retry_ = nullptr;
};

enum class StartKind {
  User,
  // Never hands over: it would play against another program's windows.
  Script,
  // Started by the program that has the folder, which ends meanwhile: handing over to it would
  // leave no program at all.
  Restart,
};

// main's part: takes the folder. Empty when this program goes on; otherwise the status to exit
// with, after saying that the folder is in use when the holder could not be reached.
std::optional<int> ClaimDataFolder(SingleInstance& instance, const QString& commandLineFile,
                                   StartKind kind);

}  // namespace veltox
