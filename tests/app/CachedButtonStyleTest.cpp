// The keys' style: a push button copied from its cache looks as one drawn by the application's
// style, over the window's own background, the first time and every time after, in its
// window's front and behind another.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

#include "ui/CachedButtonStyle.h"

namespace veltox {
namespace {

struct Case {
  const char* what;
  const char* caption;
  QSize size;
  QColor textColor;  // invalid: the palette's own
  int pixels;
  bool bold;
  bool flat;
  bool enabled;
  bool down;
};

const QColor kWindowColor(212, 208, 200);

// A window of a colour of its own, so the bevel's antialiased corners show what they cover.
struct Pad {
  QWidget window;
  QPushButton* button;

  explicit Pad(const Case& c) : button(new QPushButton(QString::fromUtf8(c.caption), &window)) {
    QPalette back = window.palette();
    back.setColor(QPalette::Window, kWindowColor);
    window.setPalette(back);
    window.setAutoFillBackground(true);
    window.resize(c.size + QSize(10, 10));
    button->setGeometry(QRect(QPoint(5, 5), c.size));
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPixelSize(c.pixels);
    font.setBold(c.bold);
    button->setFont(font);
    if (c.textColor.isValid()) {
      QPalette tint = button->palette();
      tint.setColor(QPalette::ButtonText, c.textColor);
      tint.setColor(QPalette::WindowText, c.textColor);
      button->setPalette(tint);
    }
    button->setFlat(c.flat);
    button->setEnabled(c.enabled);
    button->setDown(c.down);
  }

  // As a window's opaque backing store holds it, and as a translucent one does.
  QImage Look(QImage::Format format) {
    QImage image(window.size(), format);
    image.fill(Qt::black);
    window.render(&image);
    return image;
  }
};

TEST(CachedButtonStyleTest, AKeyLooksAsTheApplicationStyleDrawsIt) {
  const Case cases[] = {
      {"a digit", "7", {33, 33}, {}, 11, false, false, true, false},
      {"a wide, bold, tinted key", "=", {78, 33}, QColor(128, 0, 0), 19, true, false, true, false},
      {"a key of the bottom row",
       "Дробный калькулятор",
       {124, 24},
       {},
       11,
       false,
       false,
       true,
       false},
      {"a flat key", "sqr", {33, 33}, QColor(0, 128, 0), 11, false, true, true, false},
      {"a disabled key", "Mrc", {49, 25}, {}, 11, false, false, false, false},
      {"a pressed key", "+", {78, 33}, QColor(128, 0, 0), 19, true, false, true, true},
  };
  CachedButtonStyle style;
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(format == QImage::Format_RGB32 ? "opaque" : "translucent");
      Pad plain(c);
      Pad cached(c);
      cached.button->setStyle(&style);
      const QImage expected = plain.Look(format);
      EXPECT_EQ(cached.Look(format), expected) << "drawn into the cache";
      EXPECT_EQ(cached.Look(format), expected) << "copied from the cache";
      // What a key shows is part of what is cached: a new caption, state or colour is drawn
      // anew.
      for (Pad* pad : {&plain, &cached}) pad->button->setText(QStringLiteral("00"));
      EXPECT_EQ(cached.Look(format), plain.Look(format)) << "a new caption";
      for (Pad* pad : {&plain, &cached}) pad->button->setDown(!c.down);
      EXPECT_EQ(cached.Look(format), plain.Look(format)) << "pressed or let go";
      for (Pad* pad : {&plain, &cached}) {
        QPalette tint = pad->button->palette();
        tint.setColor(QPalette::ButtonText, QColor(0, 0, 255));
        pad->button->setPalette(tint);
      }
      EXPECT_EQ(cached.Look(format), plain.Look(format)) << "a new text colour";
    }
}

// Keys drawn on a thread before their window's first frame are copied in that frame, and look
// as the application's style draws them on the main thread.
TEST(CachedButtonStyleTest, KeysDrawnInTheBackgroundAreCopiedAndLookTheSame) {
  const Case cases[] = {
      {"a digit", "7", {33, 33}, {}, 11, false, false, true, false},
      {"a wide, bold, tinted key", "=", {78, 33}, QColor(128, 0, 0), 19, true, false, true, false},
      {"a large caption", "C", {49, 33}, QColor(0, 0, 255), 21, false, false, true, false},
      {"a disabled key", "Mrc", {49, 25}, {}, 11, false, false, false, false},
      {"a pressed key", "+", {78, 33}, QColor(128, 0, 0), 19, true, false, true, true},
  };
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(format == QImage::Format_RGB32 ? "opaque" : "translucent");
      CachedButtonStyle style;
      Pad plain(c);
      Pad prepared(c);
      prepared.button->setStyle(&style);
      PrepareKeysInBackground(prepared.window);
      EXPECT_EQ(prepared.Look(format), plain.Look(format));
      EXPECT_EQ(style.DrawnInPlace(), 0) << "drawn again on the main thread";
      // A key that changed since is drawn anew.
      for (Pad* pad : {&plain, &prepared}) pad->button->setText(QStringLiteral("00"));
      EXPECT_EQ(prepared.Look(format), plain.Look(format)) << "a new caption";
      EXPECT_GT(style.DrawnInPlace(), 0);
    }
}

// Keys of one size share their bevel whatever their captions and their colours, and a key of
// another face colour has a bevel of its own.
TEST(CachedButtonStyleTest, KeysOfOneSizeShareOnlyTheBevelThatLooksTheSame) {
  struct Key {
    const char* what;
    const char* caption;
    QColor textColor;
    QColor faceColor;  // invalid: the palette's own
  };
  const Key keys[] = {
      {"a blue digit", "7", QColor(0, 0, 255), {}},
      {"a green function", "sqr", QColor(0, 128, 0), {}},
      {"a maroon operator", "C", QColor(128, 0, 0), {}},
      {"a key of another face", "8", QColor(0, 0, 255), QColor(255, 224, 160)},
      {"a blue digit again", "9", QColor(0, 0, 255), {}},
  };
  CachedButtonStyle style;
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const bool flat : {false, true})
      for (const Key& key : keys) {
        SCOPED_TRACE(key.what);
        SCOPED_TRACE(flat ? "flat" : "raised");
        const Case c{key.what, key.caption, {33, 33}, key.textColor, 11, false, flat, true, false};
        Pad plain(c);
        Pad cached(c);
        cached.button->setStyle(&style);
        if (key.faceColor.isValid())
          for (Pad* pad : {&plain, &cached}) {
            QPalette face = pad->button->palette();
            face.setColor(QPalette::Button, key.faceColor);
            pad->button->setPalette(face);
          }
        EXPECT_EQ(cached.Look(format), plain.Look(format));
        // Held down, a flat key shows its bevel too.
        for (Pad* pad : {&plain, &cached}) pad->button->setDown(true);
        EXPECT_EQ(cached.Look(format), plain.Look(format)) << "pressed";
      }
}

// A key drawn in an active window is copied for the same key behind another window only where
// its palette is the same for both; where the groups differ, each is drawn in its own colours.
TEST(CachedButtonStyleTest, AWindowsActivationCopiesOnlyWhatLooksTheSame) {
  struct Step {
    const char* what;
    bool active;
    bool groupsDiffer;
  };
  const Step steps[] = {
      {"in front", true, false},
      {"behind, the same palette", false, false},
      {"in front again", true, false},
      {"behind, an inactive face of its own", false, true},
      {"in front, an inactive face of its own", true, true},
      {"behind again, an inactive face of its own", false, true},
  };
  QPushButton button(QStringLiteral("sinh"));
  button.resize(36, 25);
  CachedButtonStyle cachedStyle;
  QStyle* plainStyle = QApplication::style();
  QPalette same = button.palette();
  QPalette differ = same;
  differ.setColor(QPalette::Inactive, QPalette::Button, QColor(255, 224, 160));
  differ.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 255));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (step.active) option.state |= QStyle::State_Active;
    option.palette = step.groupsDiffer ? differ : same;
    option.palette.setCurrentColorGroup(step.active ? QPalette::Active : QPalette::Inactive);
    const auto draw = [&](const QStyle& style) {
      QImage image(button.size(), QImage::Format_RGB32);
      image.fill(kWindowColor);
      QPainter painter(&image);
      painter.setFont(button.font());
      style.drawControl(QStyle::CE_PushButton, &option, &painter, &button);
      painter.end();
      return image;
    };
    EXPECT_EQ(draw(cachedStyle), draw(*plainStyle));
  }
}

}  // namespace
}  // namespace veltox
