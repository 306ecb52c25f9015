// One program per data folder: the real program started twice on one folder, the lock files a
// killed program can leave behind, and a restart while the program that asks for it ends.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#ifdef Q_OS_UNIX
#include <signal.h>
#endif

#include "app/CommandLine.h"
#include "app/QtPorts.h"
#include "app/SingleInstance.h"
#include "windows/ErrorWindow.h"  // QtPorts holds a pointer to it

namespace veltox {
namespace {

// Waiting for an event, never a measure of speed: the sanitizer build is slow.
constexpr int kGenerousMs = 120000;

const char kSheet[] =
    "[Main]\r\nmaxhd=1\r\ntechd=1\r\nh1.1=7\r\ndstv.1=*\r\nh2.1=6\r\nitg.1=42\r\ngrd.1=1\r\n";

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

std::map<QString, QByteArray> Files(const QString& folder, const QStringList& names = {}) {
  std::map<QString, QByteArray> files;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
    if (!names.isEmpty() && !names.contains(name)) continue;
    QFile file(dir.filePath(name));
    files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
  }
  return files;
}

// The built program, headless, with its output kept.
class Program {
 public:
  explicit Program(const QStringList& args, const QString& workingFolder = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    if (!workingFolder.isEmpty()) process_.setWorkingDirectory(workingFolder);
    process_.start(QStringLiteral(VELTOX_PROGRAM), args);
    process_.waitForStarted(kGenerousMs);
  }
  // A script still running ends as it would, so it leaves no lock or socket behind.
  ~Program() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(kGenerousMs)) process_.kill();
    process_.waitForFinished(kGenerousMs);
  }

  // Written at once: no event loop runs here to do it later.
  void Send(const char* lines) {
    process_.write(lines);
    while (process_.bytesToWrite() > 0)
      if (!process_.waitForBytesWritten(kGenerousMs)) return;
  }

  // Waits for an output line that starts with prefix.
  bool WaitForLine(const QString& prefix) {
    const QDeadlineTimer deadline(kGenerousMs);
    for (;;) {
      output_ += QString::fromUtf8(process_.readAllStandardOutput());
      for (const QString& line : output_.split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return true;
      if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
      process_.waitForReadyRead(100);
    }
  }

  // Ends the script and waits for the program to end; all it printed.
  QString Finish() {
    process_.closeWriteChannel();
    process_.waitForFinished(kGenerousMs);
    output_ += QString::fromUtf8(process_.readAllStandardOutput());
    return output_;
  }

  QProcess& process() { return process_; }

 private:
  QProcess process_;
  QString output_;
};

// A script read from standard input, so the test says when it goes on.
QStringList ScriptOn(const QString& folder) {
  return {QStringLiteral("--script"), QStringLiteral("-"), QStringLiteral("--data-dir"), folder};
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  // A script that holds the folder: a sum made, then idle until told more.
  void StartHolder() {
    holder_ = std::make_unique<Program>(ScriptOn(data_.path()));
    holder_->Send("click b2\nclick sbplus\nclick b3\nclick sbravn\nstate\n");
    ASSERT_TRUE(holder_->WaitForLine(QStringLiteral("state "))) << holder_->Finish().toStdString();
  }

  // Starts the program as the user would and lets the holder's script run its event loop
  // until that start has ended. False when it never ends.
  bool StartAgain(const QStringList& args, const QString& workingFolder, int* exitCode) {
    Program again(args, workingFolder);
    const QDeadlineTimer deadline(kGenerousMs);
    while (!again.process().waitForFinished(100)) {
      if (deadline.hasExpired()) {
        again.process().kill();  // a second program that went on running
        return false;
      }
      holder_->Send("wait 100\n");
    }
    *exitCode =
        again.process().exitStatus() == QProcess::NormalExit ? again.process().exitCode() : -1;
    return true;
  }

  QString LockPath() const { return QDir(data_.path()).filePath(SingleInstance::LockName()); }

  QTemporaryDir data_;
  std::unique_ptr<Program> holder_;
};

TEST_F(SingleInstanceTest, ASecondStartHandsItsFileToTheProgramThatHasTheFolder) {
  StartHolder();
  const QStringList ownFiles{QStringLiteral("AutoSave.cld"), QStringLiteral("ASMemory.vxm")};
  const auto before = Files(data_.path(), ownFiles);
  ASSERT_EQ(before.count(QStringLiteral("AutoSave.cld")), 1u);

  // Without a file it only brings the holder to the front.
  int exitCode = -1;
  ASSERT_TRUE(StartAgain({QStringLiteral("--data-dir"), data_.path()}, {}, &exitCode));
  EXPECT_EQ(exitCode, 0);
  holder_->Send("print Tec\n");
  EXPECT_TRUE(holder_->WaitForLine(QStringLiteral("Tec=2 + 3 = 5")));

  // A file named relative to the second start's own working folder.
  QTemporaryDir elsewhere;
  Write(elsewhere.filePath(QStringLiteral("other.cld")), kSheet);
  ASSERT_TRUE(StartAgain({QStringLiteral("--data-dir"), data_.path(), QStringLiteral("other.cld")},
                         elsewhere.path(), &exitCode));
  EXPECT_EQ(exitCode, 0);
  // The second start wrote nothing of its own over the holder's files.
  EXPECT_EQ(Files(data_.path(), ownFiles), before);

  holder_->Send("print Tec\nstate\n");
  // The holder opened it as its own command-line file, and nothing else showed.
  EXPECT_EQ(holder_->Finish().toStdString(),
            "state entry=2 pending= n1=5 n2=3 count=1 current=1 angle=1\n"
            "Tec=2 + 3 = 5\n"
            "Tec=7 * 6 = 42\n"
            "state entry=2 pending= n1=42 n2=6 count=1 current=1 angle=1\n");
}

TEST_F(SingleInstanceTest, AScriptOnAFolderInUseSaysSoAndTouchesNothing) {
  StartHolder();
  const auto before = Files(data_.path());

  Program second(ScriptOn(data_.path()));
  second.Send("click b9\nclick sbplus\nclick b9\nclick sbravn\nstate\n");
  const QString out = second.Finish();
  const QString folder = QDir::toNativeSeparators(QFileInfo(data_.path()).canonicalFilePath());
  EXPECT_EQ(out.toStdString(), "message Папка данных " + folder.toStdString() +
                                   " уже используется другой копией программы.\n");
  EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
  EXPECT_NE(second.process().exitCode(), 0);
  EXPECT_EQ(Files(data_.path()), before);

  // A script in a folder of its own runs meanwhile.
  Program own({QStringLiteral("--script"), QStringLiteral("-")});
  own.Send("state\n");
  EXPECT_TRUE(own.Finish().startsWith(QStringLiteral("state ")));
  EXPECT_EQ(own.process().exitCode(), 0);
}

TEST_F(SingleInstanceTest, AKilledProgramsLockDoesNotStopTheNextStart) {
  StartHolder();
  holder_->process().kill();
  holder_->process().waitForFinished(kGenerousMs);
  ASSERT_TRUE(QFile::exists(LockPath()));

  Program next(ScriptOn(data_.path()));
  next.Send("state\n");
  const QString out = next.Finish();
  EXPECT_TRUE(out.startsWith(QStringLiteral("state "))) << out.toStdString();
  EXPECT_EQ(next.process().exitCode(), 0);
}

TEST_F(SingleInstanceTest, ALockFileNoLiveProgramHoldsIsTakenOver) {
  const QByteArray host = QSysInfo::machineHostName().toUtf8();
  const QByteArray self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
  const struct {
    const char* what;
    QByteArray text;
  } cases[] = {
      {"empty: killed while it was made", ""},
      {"not a lock file's text", "Вельтокс\n"},
      {"a process that is gone", "999999999\nveltox\n" + host + "\n"},
      // Its id now belongs to a running program of the same name, which holds nothing.
      {"a process id in use again",
       QByteArray::number(QCoreApplication::applicationPid()) + "\n" + self + "\n" + host + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(LockPath(), c.text);
    {
      SingleInstance instance(data_.path());
      EXPECT_EQ(instance.Take(QString(), false), SingleInstance::Claim::Holder);
    }
    EXPECT_FALSE(QFile::exists(LockPath())) << "the holder's lock goes with it";
  }
}

TEST_F(SingleInstanceTest, AHolderThatCannotBeReachedLeavesTheFolderInUse) {
  // A live holder without a server, such as one whose server could not start.
  QLockFile held(LockPath());
  ASSERT_TRUE(held.tryLock(0));
  SingleInstance instance(data_.path());
  EXPECT_EQ(instance.Take(QStringLiteral("other.cld"), true), SingleInstance::Claim::InUse);
  qint64 pid = 0;
  QString host;
  QString app;
  ASSERT_TRUE(held.getLockInfo(&pid, &host, &app));
  EXPECT_EQ(pid, QCoreApplication::applicationPid());
}

#ifdef Q_OS_UNIX
TEST_F(SingleInstanceTest, ARestartWaitsForTheProgramThatEndsAndComesUp) {
  // This test is the program that restarts: it has the folder and answers later starts until
  // it ends.
  auto ending = std::make_unique<SingleInstance>(data_.path());
  ASSERT_EQ(ending->Take(QString(), false), SingleInstance::Claim::Holder);
  ending->Listen();
  int reached = 0;
  QObject::connect(ending.get(), &SingleInstance::Called, [&reached] { ++reached; });
  const QString program = QStringLiteral(VELTOX_PROGRAM);
  Write(data_.filePath(QStringLiteral("first.cld")), kSheet);
  QtShell shell(program, RestartArguments({program, QStringLiteral("--data-dir"), data_.path(),
                                           data_.filePath(QStringLiteral("first.cld"))}));
  const std::optional<QByteArray> platform =
      qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
          ? std::optional<QByteArray>(qgetenv("QT_QPA_PLATFORM"))
          : std::nullopt;
  qputenv("QT_QPA_PLATFORM", "offscreen");  // the restart inherits it
  const bool started = shell.Restart();
  if (platform)
    qputenv("QT_QPA_PLATFORM", *platform);
  else
    qunsetenv("QT_QPA_PLATFORM");
  ASSERT_TRUE(started);

  // Two plain starts, one after the other, reach this program meanwhile; by then the restart
  // has long come as far as they did.
  for (int i = 0; i < 2; ++i) {
    Program plain({QStringLiteral("--data-dir"), data_.path()});
    ASSERT_TRUE(QTest::qWaitFor(
        [&plain] { return plain.process().state() == QProcess::NotRunning; }, kGenerousMs));
  }
  ASSERT_EQ(reached, 2) << "the restart handed itself to the program that ends";

  ending.reset();
  // The restart takes the folder once it is free...
  qint64 pid = 0;
  ASSERT_TRUE(QTest::qWaitFor(
      [this, &pid] {
        QString host;
        QString app;
        return QLockFile(LockPath()).getLockInfo(&pid, &host, &app) &&
               pid != QCoreApplication::applicationPid();
      },
      kGenerousMs))
      << "no program took the folder";
  // ... and comes up: a later start reaches it.
  Program later({QStringLiteral("--data-dir"), data_.path()});
  const bool handed = later.process().waitForFinished(kGenerousMs);
  if (!handed) later.process().kill();
  EXPECT_TRUE(handed) << "the later start found no program to hand over to";
  EXPECT_EQ(later.process().exitCode(), 0);
  EXPECT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0) << "the restart is not running";
}
#endif

}  // namespace
}  // namespace veltox
