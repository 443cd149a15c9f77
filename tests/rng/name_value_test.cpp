/*
 * Runs the readers and counters of named registry keys against a simulated host and checks three
 * things: the value returned, what the key holds afterwards, and the lines or codes that reached
 * the message sink. The calls under test take no host argument; the fixture's host supplies the
 * registry and the service table, and individual tests replace or refuse services in that table.
 * Each test starts from a new fixture, so a test sees the keys, refusals and messages that it set
 * up itself.
 */
#include "rng/name_value.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "rng/status.h"
#include "support/test_host.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using value = reference::registry::value;

// NO is a prefix of NOTE and stands before it, so a comparison that stopped at the shorter word
// would give 9 for NOTE where 2 is expected.
constexpr zqnr_choice CHOICES[] = {{u"NO", 9}, {u"NOTE", 2}};

class NameValue : public testing::Test {
 protected:
  // Assigning through this reference creates or overwrites K. A test that needs K to be absent
  // must not call it.
  value& key() { return host.registry.values[u"K"]; }
  int32_t count_down() { return zqnrlimit(u"K", 0, 3); }
  int32_t look() { return zqnrlook(u"K", 0, -5, CHOICES); }
  // The capacity of 5 is smaller than the array on purpose: the three units behind it show whether
  // a read wrote too far.
  int32_t read_text() { return zqnrtget(u"K", 0, text.data(), 5); }

  test_host host;
  std::array<char16_t, 8> text{u"1234567"};
};

TEST_F(NameValue, AbsentAndNullKeysGiveTheDefaultInSilence) {
  EXPECT_EQ(zqnrlimit(nullptr, 0, 7), 7);
  for (const char16_t* name : {u"K", static_cast<const char16_t*>(nullptr)}) {
    // The first pass leaves a terminator here, so the buffer is dirtied again for each name;
    // otherwise the second pass could succeed without writing anything.
    text[0] = u'x';
    EXPECT_EQ(zqnrtget(name, 0, text.data(), 5), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(zqnrdget(name, 0, 2.5), 2.5);
    EXPECT_EQ(zqnrlook(name, 0, -5, CHOICES), -5);
  }
  EXPECT_THAT(host.lines, IsEmpty());
  EXPECT_THAT(host.registry.values, IsEmpty());
}

TEST_F(NameValue, ATextStaysInsideItsBuffer) {
  key() = u" aB";
  // The length of 1 cuts KEY down to K, the key that was just set. The helpers pass 0 with a
  // terminated name instead.
  EXPECT_EQ(zqnrtget(u"KEY", 1, text.data(), 5), 3);
  EXPECT_EQ(std::u16string(text.data()), u" aB");

  // A host that shortens the text, but reports its full size.
  host.table.zqNameValueGet = [](host_table*, const ZQChar*, int64_t, host_value_type, void* buffer,
                                 int64_t* size) {
    // On entry the size is the buffer's capacity in bytes, hence the division by 2 for 16-bit
    // units.
    std::fill_n(static_cast<ZQChar*>(buffer), *size / 2, u'x');
    *size = 12;
    return HOST_ST_OK;
  };
  // The host claims 12 bytes, which is 6 units, but the capacity is 5 with one unit kept for the
  // terminator, so the length is cut to 4. The 6 and 7 behind the terminator are left from the
  // initial text and prove that nothing was written past the capacity.
  EXPECT_EQ(read_text(), 4);
  EXPECT_EQ(std::u16string(text.data(), 7), std::u16string(u"xxxx\00067", 7));

  host.table.zqNameValueGet = [](host_table*, const ZQChar*, int64_t, host_value_type, void*,
                                 int64_t* size) {
    *size = -4;
    return HOST_ST_OK;
  };
  // The buffer starts at index 2 because a size of -4 bytes is -2 units: a terminator placed by
  // the reported size would land on text[0], which must still hold its x.
  EXPECT_EQ(zqnrtget(u"K", 0, &text[2], 5), 0);
  EXPECT_EQ(text[0], u'x');
}

TEST_F(NameValue, FailedReadsGiveTheDefaultAndAreReported) {
  host.refuse(service::get);
  EXPECT_EQ(read_text(), 0);
  EXPECT_EQ(text[0], 0);
  EXPECT_EQ(zqnrdget(u"K", 0, 2.5), 2.5);
  key() = QEBLONG{5};
  // A key that exists but cannot be read counts as 99, not as the starting limit of 3 that an
  // absent key gives.
  EXPECT_EQ(count_down(), 99);
  EXPECT_THAT(host.lines,
              ElementsAre("4|zqNameValueGet failed for K in zqnrtget", "4|Status 0x80001234.",
                          "4|zqNameValueGet failed for K in zqnrdget", "4|Status 0x80001234.",
                          "4|zqNameValueGet failed for K in zqnrlget", "4|Status 0x80001234."));

  host.messages.clear();
  host.refuses = [](service asked) { return asked == service::get || asked == service::print; };
  read_text();
  EXPECT_THAT(host.messages, ElementsAre(REFUSED, REFUSED + 1));
}

TEST_F(NameValue, FailedWritesAreReportedByTheStepAndByItsCaller) {
  host.refuse(service::set);
  EXPECT_EQ(count_down(), 3);
  key() = u"maybe";
  EXPECT_EQ(look(), -5);
  // Each refused write shows its status twice: first below the line that names the failing step,
  // then once more from the function that called that step. The returned results, 3 and -5, are
  // unaffected.
  EXPECT_THAT(host.lines,
              ElementsAre("4|zqNameValueSet failed for K in zqnrlset", "4|Status 0x80001234.",
                          "4|Status 0x80001234.", "4|'MAYBE' is not a choice for K.",
                          "4|zqNameValueSet failed for K in zqnrtset", "4|Status 0x80001234.",
                          "4|Status 0x80001234."));
}

TEST_F(NameValue, ACountdownIsCreatedRunsOutAndStaysOut) {
  std::array<int32_t, 6> counts{};
  std::ranges::generate(counts, [&] { return count_down(); });
  // A limit of 3 gives four results that are not negative, 3 down to 0, because the call that
  // creates the key returns the limit itself. From then on the count stays at -1 and the notice is
  // not repeated.
  EXPECT_THAT(counts, ElementsAre(3, 2, 1, 0, -1, -1));
  EXPECT_THAT(host.lines, ElementsAre("2|The limit K has been reached."));
}

TEST_F(NameValue, ACountdownStartsFromWhatTheKeyHolds) {
  // The key is lowered by one in its own type while the result is clamped to 32 bits: 3000000000
  // becomes 2999999999 but returns INT32_MAX. Text may have surrounding blanks, a sign, leading
  // zeros and a fraction of zeros, so "  12.000  " becomes "11". Digits beyond the range are
  // clamped to 9007199254740992 and then lowered to 9007199254740991. Text that is no whole number
  // is replaced by 99.
  const struct {
    value before;
    int32_t count;
    value after;
    // Zero means that the row must produce no message.
    uint32_t message = 0;
  } rows[] = {
      {QEBLONG{3000000000}, INT32_MAX, QEBLONG{2999999999}},
      {QEBLONG{INT64_MIN}, -1, QEBLONG{-1}},
      {QEBLONG{-666}, 99, QEBLONG{99}},
      {u"  12.000  ", 11, u"11"},
      {u"+7", 6, u"6"},
      {u"007.", 6, u"6"},
      {u"-0", -1, u"-1"},
      {u"99999999999999999999x", INT32_MAX, u"9007199254740991"},
      {u"-9007199254740991", -1, u"-1"},
      {u"-9007199254740992", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u"12.5", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u".5", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u"1e3", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u"+-5", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u"  ", 99, u"99", RNG_MSG_NV_BAD_NUMBER},
      {u"", 99, u"99", 0x803fc264},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(&row - rows);
    host.messages.clear();
    key() = row.before;
    EXPECT_EQ(count_down(), row.count);
    EXPECT_EQ(key(), row.after);
    EXPECT_EQ(host.messages, std::vector<uint32_t>(row.message ? 1 : 0, row.message));
  }
  // The loop clears the codes but not the lines, so the front line comes from the first row that
  // is rejected.
  EXPECT_EQ(host.lines.front(),
            "4|'-9007199254740992' in K is no whole number between -9007199254740992 and "
            "9007199254740992.");
}

TEST_F(NameValue, AWordMatchesInAnyCaseAndIsRejectedOnlyOnce) {
  key() = u"note  ";
  // Blanks after the word are ignored, but the one before it in the next case makes the word
  // unknown.
  EXPECT_EQ(look(), 2);
  key() = u" NOTE";
  EXPECT_EQ(look(), -5);
  // Rejection empties the key, which is why the second look returns the default without another
  // line.
  EXPECT_EQ(key(), value(u""));
  EXPECT_EQ(look(), -5);
  EXPECT_THAT(host.lines, ElementsAre("4|' NOTE' is not a choice for K."));
}

TEST_F(NameValue, WithoutASinkATextKeyKeepsItsValue) {
  host.table.message_sink = nullptr;
  host.registry.values[u"OSENV.QEB_ZQNR_DEBUG"] = u"";
  key() = u"12";
  // The count is still worked out as 12 - 1 = 11, yet neither the lowered number nor the emptying
  // of a rejected word is stored.
  EXPECT_EQ(count_down(), 11);
  EXPECT_EQ(look(), -5);
  EXPECT_EQ(key(), value(u"12"));
}

TEST_F(NameValue, TheDebugKeyTracesEveryStep) {
  host.registry.values[u"OSENV.QEB_ZQNR_DEBUG"] = u"";
  key() = 0.5;
  zqnrdget(u"K", 0, 0);
  key() = u"note";
  look();
  key() = u"12";
  count_down();
  key() = QEBLONG{-666};
  count_down();

  // Counting down a text key meets the wrong type twice, once on reading and once on writing,
  // before 11 is stored as text. The number -666 reads without trouble but is treated as a failed
  // read, so 99 is stored.
  const char* mismatch = "4|The key holds a value of another type.";
  EXPECT_THAT(host.lines,
              ElementsAre("1|zqnrdget(K)=                 0.5", "1|zqnrtget(K)='note'",
                          "1|zqnrlook(K) 'NOTE' != 'NO' 9", "1|zqnrlook(K) 'NOTE' == 'NOTE' 2",
                          "1|zqnrlook(K)=2 'NOTE'", "1|zqnrtget(K)='12'", mismatch,
                          "1|zqnrlget(K)=12", "1|zqnrlset(K)=11", mismatch, "1|zqnrlset(K)='11'",
                          "1|zqnrlimit(K)=11", "1|zqnrlget(K)=-666",
                          "4|zqNameValueGet failed for K in zqnrlimit. The existing value may not "
                          "be a ZQChar string or QEBLONG.",
                          "1|zqnrlset(K)=99", "1|zqnrlimit(K)=99"));
}

}  // namespace
