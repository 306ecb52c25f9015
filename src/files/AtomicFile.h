#pragma once
// The one way the program writes a file, and the clean-up after writers that were killed.

#include <string>
#include <string_view>

namespace veltox {

// Writes bytes to a temporary file beside path and renames it over path: a crash at any
// moment leaves the old file or the new one, never a part. On any failure (no folder, no
// rights, disk full) the target is untouched, the temporary file removed and false returned.
// The bytes are flushed to the disk before the rename, so a power cut cannot leave an empty or
// partly written file under the name either; the autosave pays for that on the writer thread
// (files/BackgroundFileWriter.h), not on the key path.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Removes from folder the temporary files that writers killed mid-write left behind: names of
// the form WriteFileAtomically gives them ("AutoSave.cld.tmp<pid>_<n>_<n>") whose writing
// process is no longer running. Files of a running process, this one included, and every other
// name are left alone. Returns how many were removed; any failure only means fewer.
int RemoveStaleTemporaryFiles(const std::string& folder);

// Removes what writers killed mid-write left beside the file at path: its temporary files of
// WriteFileAtomically whose writer is gone, and those of the library that wrote the settings in
// earlier versions: its lock file (path + ".lock") when empty or its process gone, and its
// temporary files (path + "." + six letters or digits). Names of other files are left alone.
// Returns how many were removed.
int RemoveStaleLeftoversOf(const std::string& path);

}  // namespace veltox
