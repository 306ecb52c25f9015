#include "app/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <cstdio>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

#include "app/LocalChannel.h"
#include "app/QtPorts.h"
#include "app/ScriptMode.h"
#include "core/MessageTable.h"
#include "windows/ErrorWindow.h"  // QtPorts holds a pointer to it

namespace veltox {
namespace {

// How long a later start keeps trying while the holder is still starting (locked, not yet
// listening) or ending (no longer listening, not yet unlocked).
constexpr int kReachMs = 5000;
constexpr int kRetryMs = 50;
// How long a restart waits for the program that started it to end.
constexpr int kRestartMs = 30000;

QString MachineName() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("COMPUTERNAME");  // what QLockFile writes there
#else
  return QSysInfo::machineHostName();
#endif
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataFolder)
    : folder_(QFileInfo(dataFolder).canonicalFilePath()),
      lock_(QDir(folder_.isEmpty() ? dataFolder : folder_).filePath(LockName())) {
  if (folder_.isEmpty()) folder_ = QFileInfo(dataFolder).absoluteFilePath();
  // Only a holder that is gone makes a lock stale, never its age: a program may run for weeks.
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  // No later start may reach a program that no longer holds the folder.
  delete server_;
  server_ = nullptr;
}

QString SingleInstance::LockName() { return QStringLiteral("veltox.lock"); }

QString SingleInstance::ServerName(const QString& canonicalFolder) {
  QString key = canonicalFolder;
#ifdef Q_OS_WIN
  key = key.toLower();  // the same folder, however its name is written
#endif
  key += QLatin1Char('\n') + QDir::homePath();
  return QStringLiteral("veltox-") +
         QString::fromLatin1(
             QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool SingleInstance::TryLock() {
  if (lock_.tryLock(0)) return true;
  if (lock_.error() != QLockFile::LockFailedError) return false;
  // Qt clears the lock of a holder whose process is gone, but not a file too short to name
  // one (a program killed while it wrote it), nor one whose process id was reused. A live
  // holder keeps the file locked by the system, and removeStaleLockFile fails on that, so
  // trying it is safe on this machine; another machine's lock is its own to clear.
  qint64 pid = 0;
  QString host;
  QString app;
  if (lock_.getLockInfo(&pid, &host, &app) && !host.isEmpty() && host != MachineName())
    return false;
  return lock_.removeStaleLockFile() && lock_.tryLock(0);
}

SingleInstance::Claim SingleInstance::Take(const QString& commandLineFile, bool handOver) {
  // The holder may run in another working folder.
  const QString file =
      commandLineFile.isEmpty() ? QString() : QFileInfo(commandLineFile).absoluteFilePath();
  const QDeadlineTimer deadline(kReachMs);
  for (;;) {
    if (TryLock()) return Claim::Holder;
    // A folder where no lock can be made cannot take an autosave either: nothing to protect.
    if (lock_.error() != QLockFile::LockFailedError) return Claim::Holder;
    if (handOver && HandOver(file)) return Claim::HandedOver;
    if (deadline.hasExpired()) return Claim::InUse;
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::TakeWhenFree(int waitMs) {
  const QDeadlineTimer deadline(waitMs);
  for (;;) {
    if (TryLock()) return true;
    if (lock_.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
    QThread::msleep(kRetryMs);
  }
}

bool SingleInstance::HandOver(const QString& file) {
  return SendOverLocalChannel(ServerName(folder_), file.toUtf8());
}

void SingleInstance::Listen() {
  if (server_ || !lock_.isLocked()) return;
  server_ = new LocalChannelServer(channel::kAnswerMs, this);
  // Without the channel later starts cannot reach this program and say the folder is in use.
  if (!server_->Listen(ServerName(folder_))) return;
  connect(server_, &LocalChannelServer::Received, this, &SingleInstance::Receive);
}

// The start is answered and let go already: opening the file may run a question's event loop.
void SingleInstance::Receive(const QByteArray& message) {
  Q_EMIT Called();
  const QString file = QString::fromUtf8(message);
  if (!file.isEmpty()) pending_.append(file);
  Deliver();
}

void SingleInstance::SetReceiver(std::function<void(const QString&)> receiver) {
  receiver_ = std::move(receiver);
  Deliver();
}

void SingleInstance::Deliver() {
  while (receiver_ && !pending_.isEmpty()) {
    if (QApplication::activeModalWidget()) {
      if (!retry_) {
        retry_ = new QTimer(this);
        retry_->setSingleShot(true);
        retry_->setInterval(250);
        connect(retry_, &QTimer::timeout, this, &SingleInstance::Deliver);
      }
      retry_->start();
      return;
    }
    receiver_(pending_.takeFirst());
  }
}

std::optional<int> ClaimDataFolder(SingleInstance& instance, const QString& commandLineFile,
                                   StartKind kind) {
  // A restart that still finds its old program after the wait goes on as a later start would.
  if (kind == StartKind::Restart && instance.TakeWhenFree(kRestartMs)) return std::nullopt;
  const bool scriptMode = kind == StartKind::Script;
  switch (instance.Take(commandLineFile, !scriptMode)) {
    case SingleInstance::Claim::Holder:
      return std::nullopt;
    case SingleInstance::Claim::HandedOver:
      return 0;
    case SingleInstance::Claim::InUse:
      break;
  }
  const MessageTable messages;
  const std::string text = messages[Msg::DataFolder] +
                           QDir::toNativeSeparators(instance.Folder()).toStdString() +
                           messages[Msg::FolderInUse];
  if (scriptMode) {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY);  // the same bytes as everywhere else
#endif
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    ScriptPorts(out).ShowMessage(text);
  } else {
    QtDialogs().ShowMessage(text);
  }
  return 1;
}

}  // namespace veltox
