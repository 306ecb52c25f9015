#include "app/LocalChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <QWinEventNotifier>
// clang-format off
#include <windows.h>
#include <sddl.h>
// clang-format on
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#endif

namespace veltox {
namespace {

constexpr qsizetype kChunk = 4096;

int RemainingMs(const QDeadlineTimer& deadline) {
  return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

#ifdef Q_OS_WIN

using Handle = HANDLE;

std::wstring PipePath(const QString& name) { return L"\\\\.\\pipe\\" + name.toStdWString(); }

// The user a process runs as (a TOKEN_USER), or empty.
std::vector<char> TokenUserOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<char> user(size);
  const bool known = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
  CloseHandle(token);
  return known ? user : std::vector<char>();
}

bool SameUser(const std::vector<char>& one, const std::vector<char>& other) {
  return !one.empty() && !other.empty() &&
         EqualSid(reinterpret_cast<const TOKEN_USER*>(one.data())->User.Sid,
                  reinterpret_cast<const TOKEN_USER*>(other.data())->User.Sid);
}

// Another user may have made a pipe of that name first and wait there for our files.
bool ServerIsThisUser(HANDLE pipe) {
  ULONG pid = 0;
  if (!GetNamedPipeServerProcessId(pipe, &pid)) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  const std::vector<char> theirs = TokenUserOf(process);
  CloseHandle(process);
  return SameUser(theirs, TokenUserOf(GetCurrentProcess()));
}

// Only this user may open the pipe: the DACL names nobody else.
PSECURITY_DESCRIPTOR UserOnlyDescriptor() {
  const std::vector<char> user = TokenUserOf(GetCurrentProcess());
  if (user.empty()) return nullptr;
  LPWSTR sid = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &sid))
    return nullptr;
  const std::wstring text = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
  LocalFree(sid);
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr))
    return nullptr;
  return descriptor;
}

// One overlapped transfer, waited for until the deadline: the bytes moved, or -1.
qint64 Transfer(HANDLE pipe, HANDLE event, bool write, char* data, DWORD size,
                const QDeadlineTimer& deadline) {
  OVERLAPPED overlapped{};
  overlapped.hEvent = event;
  const BOOL done = write ? WriteFile(pipe, data, size, nullptr, &overlapped)
                          : ReadFile(pipe, data, size, nullptr, &overlapped);
  if (!done && GetLastError() != ERROR_IO_PENDING) return -1;
  if (WaitForSingleObject(event, static_cast<DWORD>(RemainingMs(deadline))) != WAIT_OBJECT_0)
    CancelIo(pipe);
  DWORD moved = 0;
  if (!GetOverlappedResult(pipe, &overlapped, &moved, TRUE)) return -1;
  return moved;
}

#else

using Handle = int;

constexpr int kNoSignal =
#ifdef MSG_NOSIGNAL
    MSG_NOSIGNAL;
#else
    0;  // SO_NOSIGPIPE instead
#endif

// A folder of this user's that nobody else may enter or look into.
bool PrivateFolder(const QByteArray& path) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The user's runtime folder, made for this by the system, or a folder of ours in the
// temporary folder. Another user's socket can never be there, and nobody else can reach ours
// even in the moment between making it and setting its mode.
QByteArray ChannelFolder(bool make) {
  QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  if (runtime.startsWith('/') && PrivateFolder(runtime)) return runtime;
  const QByteArray folder =
      QFile::encodeName(QDir::tempPath()) + "/veltox-" + QByteArray::number(::geteuid());
  if (make && ::mkdir(folder.constData(), 0700) != 0 && errno == EEXIST) {
    struct stat info {};
    // Ours, but left open by something else: closed again.
    if (::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid())
      ::chmod(folder.constData(), 0700);
  }
  return PrivateFolder(folder) ? folder : QByteArray();
}

QByteArray SocketPath(const QString& name, bool make) {
  const QByteArray folder = ChannelFolder(make);
  return folder.isEmpty() ? QByteArray() : folder + '/' + QFile::encodeName(name);
}

bool FillAddress(const QByteArray& path, sockaddr_un* address) {
  *address = {};
  if (path.isEmpty() || static_cast<size_t>(path.size()) >= sizeof(address->sun_path)) return false;
  address->sun_family = AF_UNIX;
  std::memcpy(address->sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

// Not inherited by programs this one starts, never blocking, no signal when the peer is gone.
void Prepare(int fd) {
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
#ifdef SO_NOSIGPIPE
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &on, sizeof on);
#endif
}

int NewSocket() {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0) Prepare(fd);
  return fd;
}

// The folder keeps others out already; the system says who is at the other end as well.
bool PeerIsThisUser(int fd) {
#if defined(__linux__)
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
#else
  uid_t uid = 0;
  gid_t gid = 0;
  return ::getpeereid(fd, &uid, &gid) == 0 && uid == ::geteuid();
#endif
}

bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, RemainingMs(deadline));
    if (ready >= 0) return ready > 0;
    if (errno != EINTR) return false;
  }
}

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

#endif

}  // namespace

// One start that connected: what it sent so far, until its NUL, its end or the drop.
class LocalChannelServer::Connection : public QObject {
 public:
  Connection(LocalChannelServer* server, Handle handle, int dropAfterMs)
      : QObject(server), server_(server), handle_(handle) {
#ifdef Q_OS_WIN
    reading_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    writing_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    notifier_ = new QWinEventNotifier(reading_.hEvent, this);
    connect(notifier_, &QWinEventNotifier::activated, this, &Connection::Read);
#else
    notifier_ = new QSocketNotifier(handle, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Connection::Read);
#endif
    QTimer::singleShot(dropAfterMs, this, &Connection::Drop);
  }

  ~Connection() override {
    delete notifier_;
#ifdef Q_OS_WIN
    // The system may still write into the buffer until the cancel is through.
    CancelIo(handle_);
    DWORD moved = 0;
    if (readStarted_) GetOverlappedResult(handle_, &reading_, &moved, TRUE);
    if (answered_) GetOverlappedResult(handle_, &writing_, &moved, TRUE);
    CloseHandle(handle_);
    CloseHandle(reading_.hEvent);
    CloseHandle(writing_.hEvent);
#else
    ::close(handle_);
#endif
  }

  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

#ifdef Q_OS_WIN
  void Start() {
    if (!StartRead()) Drop();
  }
#endif

 private:
  // Takes what came; true once the message is whole.
  bool Take(const char* data, qsizetype size) {
    const void* end = std::memchr(data, 0, static_cast<size_t>(size));
    if (!end) {
      bytes_.append(data, size);
      return false;
    }
    bytes_.append(data, static_cast<const char*>(end) - data);
    return true;
  }

  qsizetype Room() const {
    return std::min(kChunk, channel::kMaxMessage - static_cast<qsizetype>(bytes_.size()));
  }

#ifdef Q_OS_WIN
  bool StartRead() {
    if (!answered_ && Room() <= 0) return false;  // too much without its end
    readStarted_ = true;
    const DWORD size = static_cast<DWORD>(answered_ ? kChunk : Room());
    return ReadFile(handle_, chunk_, size, nullptr, &reading_) ||
           GetLastError() == ERROR_IO_PENDING;
  }

  void Read() {
    DWORD got = 0;
    // A start that went away before its end, or after the answer: nothing more to do.
    if (dropped_ || !GetOverlappedResult(handle_, &reading_, &got, FALSE)) return Drop();
    if (answered_) {
      if (!StartRead()) Drop();
      return;
    }
    if (!Take(chunk_, got)) {
      if (!StartRead()) Drop();
      return;
    }
    // Closing now could lose the answer before the start reads it, so the connection stays
    // until the start closes its end (or the drop).
    answered_ = true;
    if (!WriteFile(handle_, &channel::kAnswer, 1, nullptr, &writing_) &&
        GetLastError() != ERROR_IO_PENDING)
      return Drop();
    if (!StartRead()) {
      Drop();
      return;
    }
    server_->Finished(bytes_);
  }
#else
  void Read() {
    char chunk[kChunk];
    for (;;) {
      const qsizetype room = Room();
      if (room <= 0) return Drop();  // too much without its end
      const ssize_t got = ::recv(handle_, chunk, static_cast<size_t>(room), 0);
      if (got > 0) {
        if (Take(chunk, got)) break;
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      return Drop();  // gone before its end
    }
    // An empty socket takes one byte at once; what is sent stays for the start after close.
    ::send(handle_, &channel::kAnswer, 1, kNoSignal);
    const QByteArray message = bytes_;
    LocalChannelServer* server = server_;
    Drop();
    server->Finished(message);
  }
#endif

  void Drop() {
    if (dropped_) return;
    dropped_ = true;
    notifier_->setEnabled(false);
    deleteLater();
  }

  LocalChannelServer* server_;
  Handle handle_;
  QByteArray bytes_;
  bool dropped_ = false;
#ifdef Q_OS_WIN
  QWinEventNotifier* notifier_ = nullptr;
  OVERLAPPED reading_{};
  OVERLAPPED writing_{};
  char chunk_[kChunk];
  bool readStarted_ = false;
  bool answered_ = false;
#else
  QSocketNotifier* notifier_ = nullptr;
#endif
};

#ifdef Q_OS_WIN

// The pipe instance the next start connects to.
struct LocalChannelServer::Listener {
  std::wstring path;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped{};
  bool connectedAtOnce = false;
  QWinEventNotifier* notifier = nullptr;

  ~Listener() {
    delete notifier;
    Close();
    if (overlapped.hEvent) CloseHandle(overlapped.hEvent);
    if (descriptor) LocalFree(descriptor);
  }

  void Close() {
    if (pipe == INVALID_HANDLE_VALUE) return;
    CancelIo(pipe);
    DWORD moved = 0;
    GetOverlappedResult(pipe, &overlapped, &moved, TRUE);
    CloseHandle(pipe);
    pipe = INVALID_HANDLE_VALUE;
  }

  // A new instance, waiting for a start; the first one fails if anyone has the name already.
  bool Open(bool first) {
    SECURITY_ATTRIBUTES attributes{};
    attributes.nLength = sizeof attributes;
    attributes.lpSecurityDescriptor = descriptor;
    pipe = CreateNamedPipeW(
        path.c_str(),
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0),
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
        PIPE_UNLIMITED_INSTANCES, kChunk, kChunk, 0, &attributes);
    if (pipe == INVALID_HANDLE_VALUE) return false;
    ResetEvent(overlapped.hEvent);
    connectedAtOnce = false;
    if (ConnectNamedPipe(pipe, &overlapped)) return true;
    switch (GetLastError()) {
      case ERROR_IO_PENDING:
        return true;
      case ERROR_PIPE_CONNECTED:  // a start came between the two calls
        connectedAtOnce = true;
        SetEvent(overlapped.hEvent);
        return true;
      default:
        Close();
        return false;
    }
  }
};

QString LocalChannelServer::PathOf(const QString& name) {
  return QString::fromStdWString(PipePath(name));
}

bool LocalChannelServer::Listen(const QString& name) {
  if (listener_) return false;
  auto listener = std::make_unique<Listener>();
  listener->path = PipePath(name);
  listener->descriptor = UserOnlyDescriptor();
  listener->overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A pipe goes with the program that made it: no stale one is ever left to replace.
  if (!listener->descriptor || !listener->overlapped.hEvent || !listener->Open(true)) return false;
  listener_ = std::move(listener);
  listener_->notifier = new QWinEventNotifier(listener_->overlapped.hEvent);
  connect(listener_->notifier, &QWinEventNotifier::activated, this, [this] {
    Listener& listening = *listener_;
    DWORD moved = 0;
    const bool connected =
        listening.connectedAtOnce ||
        GetOverlappedResult(listening.pipe, &listening.overlapped, &moved, FALSE);
    if (!connected) {
      // One that went away at once; the instance waits for the next.
      listening.Close();
    } else {
      auto* connection = new Connection(this, listening.pipe, dropAfterMs_);
      listening.pipe = INVALID_HANDLE_VALUE;
      connection->Start();
    }
    if (!listening.Open(false)) listening.notifier->setEnabled(false);
  });
  return true;
}

bool SendOverLocalChannel(const QString& name, const QByteArray& message, int connectMs,
                          int answerMs) {
  const std::wstring path = PipePath(name);
  const QDeadlineTimer connecting(connectMs);
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (;;) {
    // Identification only: a server of another user could act as this one otherwise.
    pipe = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                       nullptr);
    if (pipe != INVALID_HANDLE_VALUE) break;
    if (GetLastError() != ERROR_PIPE_BUSY || connecting.hasExpired()) return false;
    WaitNamedPipeW(path.c_str(), static_cast<DWORD>(std::max(1, RemainingMs(connecting))));
  }
  HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  bool answered = false;
  if (event && ServerIsThisUser(pipe)) {
    QByteArray bytes = message;
    bytes.append('\0');
    const QDeadlineTimer sending(answerMs);
    qsizetype sent = 0;
    while (sent < bytes.size()) {
      const qint64 moved = Transfer(pipe, event, true, bytes.data() + sent,
                                    static_cast<DWORD>(bytes.size() - sent), sending);
      if (moved <= 0) break;
      sent += moved;
    }
    char answer = 0;
    if (sent == bytes.size())
      answered = Transfer(pipe, event, false, &answer, 1, QDeadlineTimer(answerMs)) == 1 &&
                 answer == channel::kAnswer;
  }
  if (event) CloseHandle(event);
  CloseHandle(pipe);
  return answered;
}

#else

// The socket the starts connect to, and the file it has in the folder.
struct LocalChannelServer::Listener {
  int fd = -1;
  QByteArray path;
  struct stat bound {};
  QSocketNotifier* notifier = nullptr;

  ~Listener() {
    delete notifier;
    if (fd >= 0) ::close(fd);
    // Only the file this one made: never one a later holder put there.
    struct stat now {};
    if (!path.isEmpty() && ::lstat(path.constData(), &now) == 0 && now.st_dev == bound.st_dev &&
        now.st_ino == bound.st_ino)
      ::unlink(path.constData());
  }
};

QString LocalChannelServer::PathOf(const QString& name) {
  return QFile::decodeName(SocketPath(name, false));
}

bool LocalChannelServer::Listen(const QString& name) {
  if (listener_) return false;
  auto listener = std::make_unique<Listener>();
  const QByteArray path = SocketPath(name, true);
  sockaddr_un address{};
  if (!FillAddress(path, &address)) return false;
  listener->fd = NewSocket();
  if (listener->fd < 0) return false;
  // A socket left by a holder that was killed; the folder's lock says the name is ours now.
  ::unlink(path.constData());
  if (::bind(listener->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return false;
  listener->path = path;
  if (::lstat(path.constData(), &listener->bound) != 0 || ::chmod(path.constData(), 0600) != 0 ||
      ::listen(listener->fd, SOMAXCONN) != 0)
    return false;
  listener_ = std::move(listener);
  listener_->notifier = new QSocketNotifier(listener_->fd, QSocketNotifier::Read);
  connect(listener_->notifier, &QSocketNotifier::activated, this, [this] {
    for (;;) {
      const int fd = ::accept(listener_->fd, nullptr, nullptr);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        return;  // none left, or none can be taken now: the next call tries again
      }
      Prepare(fd);
      if (!PeerIsThisUser(fd)) {
        ::close(fd);
        continue;
      }
      new Connection(this, fd, dropAfterMs_);
    }
  });
  return true;
}

bool SendOverLocalChannel(const QString& name, const QByteArray& message, int connectMs,
                          int answerMs) {
  sockaddr_un address{};
  if (!FillAddress(SocketPath(name, false), &address)) return false;
  const FileCloser socket{NewSocket()};
  if (socket.fd < 0) return false;
  const QDeadlineTimer connecting(connectMs);
  while (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (errno == EINTR) continue;
    if (errno == EINPROGRESS) {
      int error = 0;
      socklen_t size = sizeof error;
      if (!WaitFor(socket.fd, POLLOUT, connecting) ||
          ::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
        return false;
      break;
    }
    // A full queue of starts: it empties as the holder's loop takes them.
    if (errno != EAGAIN || connecting.hasExpired()) return false;
    ::poll(nullptr, 0, 10);
  }
  if (!PeerIsThisUser(socket.fd)) return false;

  QByteArray bytes = message;
  bytes.append('\0');
  const QDeadlineTimer sending(answerMs);
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t moved = ::send(socket.fd, bytes.constData() + sent,
                                 static_cast<size_t>(bytes.size() - sent), kNoSignal);
    if (moved > 0) {
      sent += moved;
    } else if (moved < 0 && errno == EINTR) {
      continue;
    } else if (moved >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
               !WaitFor(socket.fd, POLLOUT, sending)) {
      return false;
    }
  }
  const QDeadlineTimer answering(answerMs);
  for (;;) {
    char answer = 0;
    const ssize_t got = ::recv(socket.fd, &answer, 1, 0);
    if (got == 1) return answer == channel::kAnswer;
    if (got < 0 && errno == EINTR) continue;
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
        !WaitFor(socket.fd, POLLIN, answering))
      return false;
  }
}

#endif

LocalChannelServer::LocalChannelServer(int dropAfterMs, QObject* parent)
    : QObject(parent), dropAfterMs_(dropAfterMs) {}

// The connections are children: they close with the server.
LocalChannelServer::~LocalChannelServer() = default;

void LocalChannelServer::Finished(const QByteArray& message) { Q_EMIT Received(message); }

}  // namespace veltox
