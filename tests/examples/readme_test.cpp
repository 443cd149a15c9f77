/*
 * Runs the included example on the test host with one sample as both x and y, so that the
 * correlation must be 1, and checks that nothing stays alive on the host.
 */
#include <gtest/gtest.h>

#include "reference_host/image.h"
#include "support/test_host.h"

namespace {

#include "readme_example.inc"

TEST(Readme, TheCallSequenceWorks) {
  test_host host;
  const reference::image image(ZQVEMRA_IMAGE);
  const double x[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  vemra_stats stats{};
  vemra_pvalue pvalue = 0;

  EXPECT_EQ(test_independence(image, &host.table, {15, 1, x}, {15, 1, x}, &stats, &pvalue), 0);
  EXPECT_NEAR(stats.dcor, 1, 1e-14);
  EXPECT_EQ(pvalue, 0.001);
  EXPECT_EQ(host.alive(), test_host::census{});
}

}  // namespace
