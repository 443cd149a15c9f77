// The exports, the extension object and the instances, through the image loaded from its file.

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cstring>
#include <ctime>

#include "reference_host/image.h"
#include "support/test_host.h"

namespace {

using testing::Each;
using testing::ElementsAre;

// Each test gets its own host and its own image. TearDown runs after the test body's locals are
// gone but before these members are destroyed, so an object left alive by the body fails the
// census, while a local reference::instance has already released what it held.
class Extension : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(host.alive(), test_host::census{}); }

  test_host host;
  reference::image image{ZQVEMRA_IMAGE};
};

TEST_F(Extension, LivesAndEndsWithTheseHostCalls) {
  int64_t a = 0, b = 0;
  EXPECT_EQ(image.zqextver(&host.table, &a, &b), 0);
  EXPECT_THAT((std::array{a, b}), ElementsAre(7, 1));

  vemra_extension* extension = image.zqvemra(&host.table, &a);
  // Instances are reached through their table of operations, and each operation takes the handle
  // itself as its first argument. destroy takes the address of the handle instead, because it also
  // sets the caller's pointer to null.
  vemra_instance_ops* handle = extension->create_instance(extension);
  EXPECT_EQ(handle->state->extension, extension);
  EXPECT_EQ(handle->check(handle, 1, 2, 3), 0);
  EXPECT_EQ(handle->check(handle, -1, 0, 0), 1);
  handle->destroy(&handle);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(extension->destroy(extension), 0);

  // The list pins both sizes and order. The extension's 152 bytes have no "free" of their own:
  // they go with its pool in the last call. The blocks of 40 and 16 bytes are freed one by one,
  // after the instance pool and before the extension's pool. A change to a struct's size shows up
  // here.
  EXPECT_THAT(
      host.calls,
      ElementsAre("create_pool 'zqvemra pool' 80000000 under a parent", "alloc 152", "alloc 40",
                  "create_pool 'zqvemra instance pool' 80000001", "alloc 16", "check 1 2 3",
                  "check -1 0 0", "destroy_pool", "free 16", "free 40", "destroy_pool"));
}

TEST_F(Extension, DescribesItself) {
  vemra_extension* extension = image.zqvemra(&host.table, nullptr);
  EXPECT_STREQ(extension->description, "Distance Correlation Functions");

  std::array<int64_t, 3> version{};
  EXPECT_EQ(extension->interface_version(extension, &version[0], &version[1], &version[2]), 0);
  EXPECT_THAT(version, ElementsAre(7, 1, 1));
  EXPECT_EQ(extension->version(extension, &version[0], &version[1], &version[2]), 0);
  EXPECT_THAT(version, ElementsAre(1, 0, 0));

  // Viewing the object as 19 words of 8 bytes compiles only while it is exactly 152 bytes long.
  // The listed slots must then be zero, so a member that moves into one of them is noticed.
  const auto words = std::bit_cast<std::array<uint64_t, 19>>(*extension);
  for (const int unused : {0, 1, 2, 5, 7, 8, 13, 14, 15, 16}) EXPECT_EQ(words[unused], 0) << unused;
  extension->destroy(extension);
}

TEST_F(Extension, DefaultsLeaveTheGapsOfTheOptionsAlone) {
  const reference::instance instance(host.table, ZQVEMRA_IMAGE);
  vemra_options options;
  // The fill makes every byte that defaults does not write recognisable. Words 0 and 3 keep
  // 0xAAAAAAAA in their upper halves, so only their lower four bytes were set to zero. The other
  // four words are written in full.
  std::memset(&options, 0xAA, sizeof options);

  EXPECT_EQ(instance.handle()->defaults(nullptr, &options), 0);
  EXPECT_THAT((std::bit_cast<std::array<uint64_t, 6>>(options)),
              ElementsAre(0xAAAAAAAA00000000, 100, 0, 0xAAAAAAAA00000000, 100, 1));
}

TEST_F(Extension, InstancesUseTheTableStoredLast) {
  // The extension itself is built from the table handed to zqvemra, so it comes to life although
  // the stored table is null. create_instance depends on the stored one and returns null.
  image.zqextent(nullptr);
  vemra_extension* extension = image.zqvemra(&host.table, nullptr);
  ASSERT_NE(extension, nullptr);
  EXPECT_EQ(extension->create_instance(extension), nullptr);

  // A copy of the working table in which only create_pool fails. Memory can still be had, so
  // whatever the failed attempt allocated has to be given back for the census in TearDown to hold.
  host_table stingy = host.table;
  stingy.create_pool = [](host_table*, const host_pool_attr*, void*, const char*) -> host_pool* {
    return nullptr;
  };
  image.zqextent(&stingy);
  EXPECT_EQ(extension->create_instance(extension), nullptr);

  image.zqextent(&host.table);
  vemra_instance_ops* handle = extension->create_instance(extension);
  ASSERT_NE(handle, nullptr);
  handle->destroy(&handle);
  extension->destroy(extension);
}

TEST_F(Extension, ToleratesMissingObjects) {
  const reference::instance instance(host.table, ZQVEMRA_IMAGE);
  const vemra_instance_ops& operations = *instance.handle();
  const vemra_extension& extension = *operations.state->extension;
  // Forgets the calls that built the good instance, whose functions are borrowed below, so that
  // the final check covers only the calls made on broken objects.
  host.calls.clear();

  vemra_extension poolless{};
  for (vemra_extension* broken : {&poolless, static_cast<vemra_extension*>(nullptr)}) {
    EXPECT_EQ(extension.create_instance(broken), nullptr);
    EXPECT_EQ(extension.destroy(broken), 0);
  }

  // Three degrees of incompleteness: no state, a state with nothing in it, and no instance at all.
  // check answers 1 for each, and destroy still clears the caller's pointer without calling the
  // host.
  vemra_instance_state empty_state{};
  vemra_instance_ops stateless{}, hollow{};
  hollow.state = &empty_state;
  for (auto* broken : {&stateless, &hollow, static_cast<vemra_instance_ops*>(nullptr)}) {
    EXPECT_EQ(operations.check(broken, 0, 0, 0), 1);
    operations.destroy(&broken);
    EXPECT_EQ(broken, nullptr);
  }
  operations.destroy(nullptr);
  EXPECT_THAT(host.calls, testing::IsEmpty());
}

TEST_F(Extension, CopiesTheVersionRecord) {
  std::array<int64_t, 27> words;
  // With -1 in every word, an untouched word can be told from a zeroed one. Words 17 to 25 must
  // come back as zero, and word 26 lies past the record and must stay as it was.
  words.fill(-1);
  EXPECT_EQ(image.zqvercn1(words.data()), 0);
  EXPECT_THAT(std::vector(&words[17], &words[26]), Each(0));
  EXPECT_EQ(words[26], -1);

  const auto text = [&](int word) { return std::string(std::bit_cast<const char*>(words[word])); };
  const std::pair<int, size_t> lengths[] = {{2, 0},  {4, 4},  {5, 7},   {7, 20}, {8, 0},   {9, 7},
                                            {10, 2}, {11, 0}, {12, 65}, {13, 0}, {14, 65}, {15, 5}};
  for (const auto& [word, length] : lengths) EXPECT_EQ(text(word).size(), length) << word;
  EXPECT_EQ(text(4), text(6));

  // Word 3 is a time and word 16 the same moment as text. Formatting through gmtime keeps the
  // comparison independent of the local time zone.
  const std::time_t built = words[3];
  char date[32];
  std::strftime(date, sizeof date, "%a %b %d %H:%M:%S UTC %Y", std::gmtime(&built));
  EXPECT_EQ(text(16), date);
}

TEST(ExtensionRefusals, LeaveNothingBehind) {
  const reference::image image(ZQVEMRA_IMAGE);
  for_each_refusal([&](const refusal_run& run) {
    run.arm();
    image.zqextent(&run.host.table);
    vemra_extension* extension = image.zqvemra(&run.host.table, nullptr);
    ASSERT_EQ(extension == nullptr, !run.refused.empty());

    if (extension) {
      std::array<vemra_instance_ops*, 2> handles{};
      for (vemra_instance_ops*& handle : handles) {
        // Refusals are counted from this point on for each instance, so the second one is judged
        // by its own host calls and not by what was refused to the first.
        const size_t refused_before = run.refused.size();
        handle = extension->create_instance(extension);
        EXPECT_EQ(handle == nullptr, run.refused.size() > refused_before);
      }
      for (vemra_instance_ops*& handle : handles) {
        if (handle) handle->destroy(&handle);
      }
      // Once the instances are gone, the extension's own pool and block must be all that is left,
      // even if an instance failed halfway.
      EXPECT_EQ(run.host.alive(), (test_host::census{.pools = 1, .blocks = 1}));
      extension->destroy(extension);
    }
    EXPECT_EQ(run.host.alive(), test_host::census{});
  });
}

}  // namespace
