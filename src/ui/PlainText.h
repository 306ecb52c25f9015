#pragma once
// Texts from files and the clipboard (constant names, paths, sheet records) are shown as they
// are: never as markup, a mnemonic or the window title's placeholder.

#include <QLatin1String>
#include <QString>
#include <QTextDocument>

namespace veltox {

// Qt shows a tool tip that looks like markup as rich text; such a one goes as escaped markup.
inline QString PlainToolTip(const QString& text) {
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

// "[*]" is the placeholder of a window title's modified mark; doubled, it shows as itself.
inline QString PlainWindowTitle(QString text) {
  return text.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

// In a button's or menu item's caption "&" marks the mnemonic; doubled, it shows as itself.
inline QString PlainCaption(QString text) {
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

}  // namespace veltox
