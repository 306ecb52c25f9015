#pragma once
// A window as the user sees it: every caption and label fits inside its control, no visible
// control overlaps another, and no control sticks out of the one that holds it. A window made
// later needs one line in a test:
//
//   EXPECT_TRUE(test::LaidOutCleanly(form));
//
// Pairs the layout puts one over the other on purpose are named by their object names, the one
// that must show on top first.

#include <gtest/gtest.h>

#include <QStringList>
#include <initializer_list>

class QWidget;

namespace veltox::test {

struct IntendedOverlap {
  const char* upper;
  const char* lower;
};

// One line per problem; empty when the window is clean.
QStringList LayoutProblems(QWidget& window, std::initializer_list<IntendedOverlap> intended = {});

// For EXPECT_TRUE: lists every problem when there are any.
::testing::AssertionResult LaidOutCleanly(QWidget& window,
                                          std::initializer_list<IntendedOverlap> intended = {});

// A push button's caption keeps this many pixels clear of the frame on either side.
inline constexpr int kCaptionClearance = 1;

}  // namespace veltox::test
