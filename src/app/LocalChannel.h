#pragma once
// The channel a later start reaches the program that holds a data folder through: a Unix
// socket in a folder only the user can enter, or a named pipe only the user may open. A start
// sends one message ended by a NUL and gets one byte back once it has arrived. Built on the
// system's calls and QtCore, so the program loads no network library.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace veltox {

namespace channel {
constexpr int kConnectMs = 1000;
// The holder answers from its event loop; a long computation may keep it a while. A start
// that connects and never finishes its message is dropped after this long too.
constexpr int kAnswerMs = 10000;
// The message and its NUL: more than any one command-line argument can hold on any system.
constexpr qsizetype kMaxMessage = qsizetype{256} * 1024;
constexpr char kAnswer = '\x06';
}  // namespace channel

// The holder's end. Messages are taken from the event loop; none of its calls wait for a start.
class LocalChannelServer : public QObject {
  Q_OBJECT

 public:
  explicit LocalChannelServer(int dropAfterMs = channel::kAnswerMs, QObject* parent = nullptr);
  ~LocalChannelServer() override;

  // Starts listening; a channel of that name left by a killed holder is replaced.
  bool Listen(const QString& name);

  // Where the channel of that name is on this system.
  static QString PathOf(const QString& name);

  // Each connection is one of these, owned by the server.
  class Connection;

 Q_SIGNALS:
  // A whole message came and was answered; the start that sent it is let go already.
  void Received(const QByteArray& message);

 private:
  friend class Connection;
  void Finished(const QByteArray& message);

  struct Listener;
  std::unique_ptr<Listener> listener_;
  int dropAfterMs_;
};

// A later start's end: sends message and a NUL, then waits for the answer. False when no holder
// listens there, it is another user's, or it did not answer in time.
bool SendOverLocalChannel(const QString& name, const QByteArray& message,
                          int connectMs = channel::kConnectMs, int answerMs = channel::kAnswerMs);

}  // namespace veltox
