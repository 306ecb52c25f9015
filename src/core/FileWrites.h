#pragma once
// The calculator's share of writing its own files: the writer thread the autosave and the memory
// file go through, and what the autosave's bytes were last built from.

#include <cstddef>
#include <future>
#include <string>
#include <vector>

#include "core/ExpressionRecord.h"
#include "files/BackgroundFileWriter.h"

namespace veltox {

class ConstantsStore;

// Background: a step hands the files to the writer and goes on; a failure is reported at the
// next autosave or where the files are waited for. Waited: each write is waited for where it
// is made and reported there, as a script needs to print the same every run.
enum class WriteTiming { Waited, Background };

// The sheet file's parts that rarely change, in their bytes on disk, with what they were built
// from: the constants by the store's revision, the record lines per record, so a build
// re-encodes only the records from the first that differs and the constants when they changed.
struct SheetFileCache {
  const ConstantsStore* store = nullptr;  // none: nothing cached
  unsigned constantsRevision = 0;
  std::string constantsBytes;
  std::vector<ExpressionRecord> records;  // records[i] is record i + 1 as its lines were built
  std::vector<std::size_t> recordEnds;    // where record i + 1's lines end in recordBytes
  std::string recordBytes;
};

struct FileWrites {
  BackgroundFileWriter writer;
  WriteTiming timing = WriteTiming::Waited;
  SheetFileCache autosave;
  // A cold cache being filled off the key path since a file was read; the next autosave takes it.
  std::future<SheetFileCache> preparedAutosave;
};

}  // namespace veltox
