#pragma once
// The one table of texts shown to the user by the error window and the questions.

#include <array>
#include <string>

namespace veltox {

enum class Msg {
  Version,
  ErrorPrefix,
  NotNumeric,
  DivByZero,
  SheetFull,
  CannotReturn,
  LinkLost,
  File,
  FileExists,
  CannotOpen,
  NotEqual,
  Overflow,
  Underflow,
  Restart,
  Continue,
  NeedRestart,
  CannotRestart,
  Count,
  BadArgument,
  ConstLimit,
  ConstCannotDelete,
  ConstAddFailed,
  ConstDeleteAll,
  ConstDeleteOne,
  ConstIsNumber,
  ConstNameTooLong,
  ConstCommentTooLong,
  Characters,
  RawResultHint,
  FailedResult,
  ZeroDenominator,
  SheetFilter,
  SheetOpenFilter,
  SaveSheetTitle,
  LoadSheetTitle,
  ExportTitle,
  ExportFilter,
  ConstFilter,
  SaveConstsTitle,
  LoadConstsTitle,
  Fatal,
  PleaseWait,
  FactorialOf,
  Searching,
  SearchStopped,
  SearchFinished,
  NothingFound,
  MergeTitle,
  MergeQuestion,
  CollisionTitle,
  CollisionStart,
  CollisionEnd,
  RenameTitle,
  RenamePrompt,
  NewSchemeTitle,
  NewSchemePrompt,
  NewSchemeName,
  SchemeOpenTitle,
  SchemeFilter,
  SchemeKeptInDefault,
  FontColorTitle,
  DataFolder,
  FolderInUse,
  ArchiveNotWritten,
  ArchiveDeleteQuestion,
  Size_
};

inline constexpr const char* kDefaultSupportMail = "support@veltox.example";

class MessageTable {
 public:
  // The support address is a setting; the messages that end with it are built here.
  explicit MessageTable(const std::string& supportMail = kDefaultSupportMail);
  const std::string& operator[](Msg key) const { return texts_[static_cast<size_t>(key)]; }
  const std::string& SupportMail() const { return supportMail_; }

 private:
  std::string supportMail_;
  std::array<std::string, static_cast<size_t>(Msg::Size_)> texts_;
};

}  // namespace veltox
