#pragma once
// The model's texts are UTF-8 std::string; Qt's are QString. These convert at the boundary.

#include <QString>
#include <string>

namespace veltox {

inline QString QText(const std::string& text) { return QString::fromStdString(text); }
inline QString QText(const char* text) { return QString::fromUtf8(text); }

}  // namespace veltox
