/*
 * Feeds vemra_gamma_rule a table of inputs and compares both its returned status and what it
 * leaves in the p-value slot, covering ordinary, degenerate and refused inputs.
 */
#include "dcor/gamma_rule.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/values.h"

namespace {

// In the first row the shape is 6 * 6 / 18 = 2 and the scale 18 / 6 = 3, so x is 12 / 3 = 4 and
// the tail (1 + 4) e^-4.
TEST(GammaRule, LeavesInTheSlotWhatEachOutcomeCallsFor) {
  const struct {
    vemra_gamma_inputs inputs;
    int status;
    double slot;
  } rows[] = {
      // Shape 2 and scale 3, whose tail is (1 + x) e^-x.
      {{6, 18, 1, 12}, 0, 5 * std::exp(-4.0)},
      {{0, 18, 1, 12}, 0, 1},
      {{6, 0, 1, 12}, 0, 1},
      {{6, 18, 0, NOT_A_NUMBER}, 0, 1},
      {{1, 1e-11, 1, 1}, -501, 0.75},
      {{1, 2e11, 1, 1}, -501, 0.75},
      {{6, 18, 1, -1}, -501, 0.75},
      {{6, 18, NOT_A_NUMBER, NOT_A_NUMBER}, -501, 3},
  };
  for (const auto& row : rows) {
    vemra_pvalue slot = 0.25;
    EXPECT_EQ(vemra_gamma_rule(row.inputs, &slot), row.status) << "row " << &row - rows;
    EXPECT_NEAR(slot, row.slot, 1e-15) << "row " << &row - rows;
  }
}

}  // namespace
