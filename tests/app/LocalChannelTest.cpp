// The channel later starts reach the holder through: messages whole or refused, starts that
// never finish dropped while others are answered, a channel left by a killed holder replaced,
// and nobody but the user let near it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

#include "app/LocalChannel.h"

namespace veltox {
namespace {

// Waiting for an event, never a measure of speed: the sanitizer build is slow.
constexpr int kGenerousMs = 120000;

QString UniqueName() {
  static int made = 0;
  return QStringLiteral("veltox-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++made);
}

// Runs a start on a thread of its own while this one serves the holder's event loop.
template <typename Start>
auto WhileServing(Start start) {
  auto done = std::async(std::launch::async, start);
  EXPECT_TRUE(QTest::qWaitFor(
      [&done] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      kGenerousMs));
  return done.get();
}

bool Send(const QString& name, const QByteArray& message) {
  return WhileServing([&] { return SendOverLocalChannel(name, message); });
}

class LocalChannelTest : public ::testing::Test {
 protected:
  void Serve(int dropAfterMs = channel::kAnswerMs) {
    server_.emplace(dropAfterMs);
    ASSERT_TRUE(server_->Listen(name_));
    QObject::connect(&*server_, &LocalChannelServer::Received,
                     [this](const QByteArray& message) { received_.push_back(message); });
  }

  const QString name_ = UniqueName();
  std::optional<LocalChannelServer> server_;
  std::vector<QByteArray> received_;
};

TEST_F(LocalChannelTest, AMessageArrivesWholeAndIsAnswered) {
  Serve();
  const struct {
    const char* what;
    QByteArray message;
  } cases[] = {
      {"empty: a start without a file", ""},
      {"a path", "/home/user/sheets/work.cld"},
      {"a path beyond ASCII", QStringLiteral("C:\\Листы\\итог 2024.cld").toUtf8()},
      // More than one read of the holder and more than the system's socket buffer.
      {"just at the limit with its end", QByteArray(channel::kMaxMessage - 1, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    received_.clear();
    EXPECT_TRUE(Send(name_, c.message));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !received_.empty(); }, kGenerousMs));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_.front(), c.message);
  }
}

TEST_F(LocalChannelTest, TwoLaterStartsOneAfterTheOtherAreBothTaken) {
  Serve();
  EXPECT_TRUE(Send(name_, "first.cld"));
  EXPECT_TRUE(Send(name_, "second.cld"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return received_.size() == 2; }, kGenerousMs));
  EXPECT_EQ(received_, (std::vector<QByteArray>{"first.cld", "second.cld"}));
}

TEST_F(LocalChannelTest, AMessageOverTheLimitIsRefusedAndTheNextIsTaken) {
  Serve();
  EXPECT_FALSE(Send(name_, QByteArray(channel::kMaxMessage, 'x')));
  EXPECT_FALSE(Send(name_, QByteArray(channel::kMaxMessage * 4, 'x')));
  EXPECT_TRUE(Send(name_, "next.cld"));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !received_.empty(); }, kGenerousMs));
  EXPECT_EQ(received_, std::vector<QByteArray>{"next.cld"});
}

TEST_F(LocalChannelTest, NoHolderNoAnswer) {
  EXPECT_FALSE(SendOverLocalChannel(name_, "file.cld"));
  Serve();
  EXPECT_TRUE(Send(name_, "file.cld"));
  server_.reset();
  // A holder that ended takes its channel with it.
  EXPECT_FALSE(SendOverLocalChannel(name_, "file.cld"));
}

#ifdef Q_OS_UNIX

// A start of its own making: connects, sends what it is given, and keeps the socket.
class RawStart {
 public:
  explicit RawStart(const QString& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawStart() { ::close(fd_); }
  RawStart(const RawStart&) = delete;
  RawStart& operator=(const RawStart&) = delete;

  bool connected() const { return connected_; }
  void Send(const QByteArray& bytes) {
    ASSERT_EQ(::send(fd_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL),
              bytes.size());
  }
  // True once the holder has closed its end without a word.
  bool Dropped() {
    char byte = 0;
    const ssize_t got = ::recv(fd_, &byte, 1, MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST_F(LocalChannelTest, AStartThatNeverFinishesIsDroppedWhileOthersAreAnswered) {
  constexpr int kDropMs = 300;
  const struct {
    const char* what;
    QByteArray sent;
  } cases[] = {
      {"sends nothing", ""},
      {"half a message", "/home/user/sheets/wo"},
  };
  Serve(kDropMs);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    received_.clear();
    RawStart silent(LocalChannelServer::PathOf(name_));
    ASSERT_TRUE(silent.connected());
    silent.Send(c.sent);
    // It holds no one up: a start meanwhile is answered.
    EXPECT_TRUE(Send(name_, "next.cld"));
    EXPECT_TRUE(QTest::qWaitFor([&silent] { return silent.Dropped(); }, kGenerousMs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !received_.empty(); }, kGenerousMs));
    EXPECT_EQ(received_, std::vector<QByteArray>{"next.cld"});
  }
}

TEST_F(LocalChannelTest, AChannelLeftByAKilledHolderIsReplaced) {
  // What a killed holder leaves: the socket file with nobody listening.
  const QByteArray path = QFile::encodeName(LocalChannelServer::PathOf(name_));
  ASSERT_FALSE(path.isEmpty());
  {
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
  }
  EXPECT_FALSE(SendOverLocalChannel(name_, "lost.cld"));

  Serve();
  EXPECT_TRUE(Send(name_, "file.cld"));
  // A holder gone without cleaning up, and the next one in its place: the old one's end
  // leaves the new one's channel as it is.
  auto later = std::make_unique<LocalChannelServer>();
  ASSERT_TRUE(later->Listen(name_));
  server_.reset();
  EXPECT_TRUE(WhileServing([this] { return SendOverLocalChannel(name_, "again.cld"); }));
  later.reset();
  struct stat info {};
  EXPECT_NE(::lstat(path.constData(), &info), 0) << "the channel outlived its holder";
}

TEST_F(LocalChannelTest, OnlyTheUserCanReachTheChannel) {
  Serve();
  const QByteArray path = QFile::encodeName(LocalChannelServer::PathOf(name_));
  struct stat socketInfo {};
  ASSERT_EQ(::lstat(path.constData(), &socketInfo), 0);
  EXPECT_TRUE(S_ISSOCK(socketInfo.st_mode));
  EXPECT_EQ(socketInfo.st_mode & 0777, 0600u);
  struct stat folderInfo {};
  ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(QFile::decodeName(path)).path()).constData(),
                    &folderInfo),
            0);
  EXPECT_EQ(folderInfo.st_uid, ::geteuid());
  EXPECT_EQ(folderInfo.st_mode & 0077, 0u) << "others can enter the channel's folder";
}

TEST_F(LocalChannelTest, ARuntimeFolderOthersCanEnterIsNotUsed) {
  const std::optional<QByteArray> before =
      qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")
          ? std::optional<QByteArray>(qgetenv("XDG_RUNTIME_DIR"))
          : std::nullopt;
  QTemporaryDir runtime;
  const QByteArray folder = QFile::encodeName(runtime.path());
  const struct {
    const char* what;
    QByteArray value;
    mode_t mode;
    bool used;
  } cases[] = {
      {"the user's own", folder, 0700, true},
      {"open to the group", folder, 0750, false},
      {"open to all", folder, 0777, false},
      {"not a full path", "run/user", 0700, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(folder.constData(), c.mode), 0);
    qputenv("XDG_RUNTIME_DIR", c.value);
    const QString path = LocalChannelServer::PathOf(name_);
    EXPECT_EQ(path.startsWith(runtime.path() + QLatin1Char('/')), c.used) << path.toStdString();
    Serve();
    EXPECT_TRUE(Send(name_, "file.cld"));
    server_.reset();
  }
  ::chmod(folder.constData(), 0700);
  if (before)
    qputenv("XDG_RUNTIME_DIR", *before);
  else
    qunsetenv("XDG_RUNTIME_DIR");
}

#endif

}  // namespace
}  // namespace veltox
