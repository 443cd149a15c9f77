// What the other tests take on trust from the reference host, and do not show by themselves.

#include "reference_host/host.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>

#include "reference_host/image.h"
#include "reference_host/text.h"

namespace {

TEST(ReferenceHost, RendersEveryDirective) {
  // Every argument fills one 64-bit slot, and bit_cast takes only values of that size. That is why
  // the numbers are int64_t or double, and why a plus turns each literal into a pointer.
  const auto slot = [](auto value) { return std::bit_cast<uint64_t>(value); };
  // The 3 is the precision that '%.*S' takes from a slot of its own. It counts characters, not
  // UTF-8 bytes, so the dash is cut off.
  const uint64_t texts[] = {slot(+"narrow"), slot(+u"wide"), 3, slot(+u"€ür-")};
  EXPECT_EQ(reference::to_utf8(reference::render(u"%hs, %s, %.*S.", texts)), "narrow, wide, €ür.");

  const uint64_t numbers[] = {slot(-(int64_t{1} << 40)), slot(int64_t{-7}), slot(0.25), 0xABC, 0xF};
  EXPECT_EQ(reference::render(u"%lli|%3i|%20g|%16llx|%8x", numbers),
            u"-1099511627776| -7|                0.25|             abc|       f");
}

TEST(ReferenceHost, StartsWithTheProcessorCountAndTheEnvironment) {
  // putenv keeps this very array as part of the environment, so it must outlive the call. The
  // value has an equals sign of its own, as only the first one ends the name.
  static char setting[] = "ZQVEMRA_TEST=a=b";
  ASSERT_EQ(putenv(setting), 0);

  // The variable has to be set before the host is built.
  reference::host host;
  EXPECT_GE(std::get<QEBLONG>(host.registry.values.at(u"host.cpucount")), 1);
  EXPECT_EQ(std::get<std::u16string>(host.registry.values.at(u"OSENV.ZQVEMRA_TEST")), u"a=b");
}

TEST(ReferenceHost, SaysWhenAnImageCannotBeLoaded) {
  EXPECT_THROW(reference::image("no such image"), std::runtime_error);
}

}  // namespace
