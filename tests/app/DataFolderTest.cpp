// The portable data folder: the program's folder when it can be written and was not installed,
// else the user's.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/DataFolder.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace veltox {
namespace {

// Each test gets its own temporary folder, which is removed with the fixture. The user's folder is
// a made-up path that is compared as text, so it need not exist.
class DataFolderTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir_;
  const QString user_ = QStringLiteral("/user/AppData/Norvask/Вельтокс");
};

TEST_F(DataFolderTest, AWritableProgramFolderHoldsTheDataAndKeepsNoProbe) {
  const QString program = Path("Вельтокс 1.4");
  ASSERT_TRUE(QDir().mkpath(program));
  EXPECT_EQ(PortableDataFolder(program, user_), program);
  // Hidden entries are listed too, so a probe file left behind under a dotted name would also fail
  // the test.
  EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

TEST_F(DataFolderTest, AProgramFolderThatCannotHoldFilesSendsTheDataToTheUser) {
  QFile file(Path("file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Three ways to be unusable: a folder that does not exist, a plain file in its place, and a path
  // that runs through a plain file.
  for (const QString& program : {Path("missing"), Path("file"), Path("file/below")}) {
    SCOPED_TRACE(program.toStdString());
    EXPECT_EQ(PortableDataFolder(program, user_), user_);
  }
}

TEST_F(DataFolderTest, AnInstalledProgramFolderSendsTheDataToTheUserThoughItCanBeWritten) {
  const QString program = Path("Programs/Veltox");
  ASSERT_TRUE(QDir().mkpath(program));
  // An empty file of this name is enough to mark the folder as installed, although the folder
  // itself can be written.
  QFile uninstaller(QDir(program).filePath(QString::fromLatin1(kUninstallerName)));
  ASSERT_TRUE(uninstaller.open(QIODevice::WriteOnly));
  uninstaller.close();
  EXPECT_EQ(PortableDataFolder(program, user_), user_);
}

#ifdef Q_OS_UNIX
TEST_F(DataFolderTest, AReadOnlyProgramFolderSendsTheDataToTheUser) {
  // Permission bits do not stop the superuser, so the folder would count as writable and the test
  // would fail.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
  const QString program = Path("ro");
  ASSERT_TRUE(QDir().mkpath(program));
  ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
  EXPECT_EQ(PortableDataFolder(program, user_), user_);
  // Gives the owner write permission back before the fixture removes the temporary folder.
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

}  // namespace
}  // namespace veltox
