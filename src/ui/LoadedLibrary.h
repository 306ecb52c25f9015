#pragma once
// A function of a library Qt has loaded already (its fontconfig, its xcb), or nullptr where Qt
// did without it: called without linking the library or needing its headers.

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>

namespace veltox {

template <typename Function>
Function FunctionOfLoadedLibrary(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  return handle ? reinterpret_cast<Function>(dlsym(handle, name)) : nullptr;
}

}  // namespace veltox
#endif
