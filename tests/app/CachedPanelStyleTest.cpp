// The number views' style: a line edit drawn with the panel copied from its cache looks as one
// drawn by the application's style, the first time and every time after.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPalette>

#include "ui/CachedPanelStyle.h"

namespace veltox {
namespace {

QImage Look(QLineEdit& edit) {
  return edit.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(CachedPanelStyleTest, AViewLooksAsTheApplicationStyleDrawsIt) {
  struct Case {
    const char* what;
    bool readOnly;
    bool enabled;
    bool tinted;
  };
  const Case cases[] = {
      {"a read-only view", true, true, false},
      {"an editable field", false, true, false},
      {"a disabled view", true, false, false},
      {"a view of another colour", true, true, true},
  };
  CachedPanelStyle style;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QLineEdit plain(QStringLiteral("-123,456"));
    QLineEdit cached(QStringLiteral("-123,456"));
    cached.setStyle(&style);
    for (QLineEdit* edit : {&plain, &cached}) {
      edit->setReadOnly(c.readOnly);
      edit->setEnabled(c.enabled);
      edit->resize(191, 21);
      if (c.tinted) {
        QPalette tint = edit->palette();
        tint.setColor(QPalette::Base, QColor(255, 255, 192));
        edit->setPalette(tint);
      }
    }
    const QImage expected = Look(plain);
    EXPECT_EQ(Look(cached), expected) << "drawn into the cache";
    EXPECT_EQ(Look(cached), expected) << "copied from the cache";
    // Another text over the same panel.
    plain.setText(QStringLiteral("1111011"));
    cached.setText(QStringLiteral("1111011"));
    EXPECT_EQ(Look(cached), Look(plain)) << "a new text";
  }
}

}  // namespace
}  // namespace veltox
