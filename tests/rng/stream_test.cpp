/*
 * Follows a stream from creation through initialisation to its uniform and normal deviates.
 * Initialisation selects the method, settles seed, key and substream, and reports what it had to
 * change or refuse; the draws then run on the installed state. Results are compared with
 * separately driven generators, or worked out by hand from a fixed list of deviates. Streams are
 * reused between calls in several tests, because fields set earlier are read again by the next
 * initialisation.
 */
#include "rng/stream.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "rng/murmur.h"
#include "support/generator.h"
#include "support/streams.h"
#include "support/values.h"

namespace {

using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;

class Stream : public testing::Test {
 protected:
  // Gives streams without a seed of their own a predictable one, 777.
  Stream() { host.registry.values[u"zqbug.RNGSEED"] = 777.0; }

  void let_through(const char16_t* level) {
    host.registry.values[u"OSENV.QEB_RNG_MESSAGES"] = level;
  }

  /// Makes the stream's uniform deviates these, over and over.
  static void replay(rng_stream* stream, std::vector<double>& deviates) {
    // The stream keeps a pointer to the caller's vector, which must outlive the draws. The caller
    // may replace its contents in between.
    stream->state = &deviates;
    stream->uniform = [](void* state) {
      auto& queue = *static_cast<std::vector<double>*>(state);
      // The front element moves to the back and is returned from there, so the list repeats
      // without a separate position.
      std::rotate(queue.begin(), queue.begin() + 1, queue.end());
      return queue.back();
    };
  }

  test_host host;
};

TEST_F(Stream, ByDefaultIsAFreshlySeededHybridTwisterAndSilent) {
  rng_stream* stream = new_stream(host);
  EXPECT_EQ(stream->status, RNG_ST_NOT_INITIALISED);
  EXPECT_EQ(rng_stream_init(stream), RNG_ST_OK);

  EXPECT_EQ(std::u16string(stream->method_keyword), u"MTHYBRID");
  EXPECT_EQ(std::tuple(stream->marker_head, stream->marker_tail, stream->state_size, stream->seeded,
                       stream->flags, stream->seed, stream->seed_copy, stream->seed_hash),
            std::tuple(123456789, 987654321, 2500, 1, 0, 777, 777, fmix32(777)));
  EXPECT_EQ(stream->log, host.table.message_sink);
  EXPECT_EQ(stream->draw_caches.third, -std::numbers::pi);
  // An equal first deviate shows that the seed from the debugging key really reached the
  // generator, not just the stream's fields.
  EXPECT_EQ(rng_stream_uniform(stream),
            generator("MTHYBRID", 777).call(&rng_method::uniform_native));
  EXPECT_THAT(host.lines, IsEmpty());
}

TEST_F(Stream, NullsAreRefused) {
  EXPECT_EQ(rng_stream_new(nullptr), nullptr);
  EXPECT_EQ(rng_stream_init(nullptr), 0x803fc002);
  EXPECT_EQ(rng_stream_seed(nullptr), 0x803fc002);
}

TEST_F(Stream, StartsOverWhenInitialisedAgainAndAnnouncesEachNewMethodOnce) {
  let_through(u"NOTES");
  rng_stream* stream = ready_stream(host, 255, "belqor");
  const double first = rng_stream_normal(stream);
  rng_stream_init(stream);
  // Normals come in pairs, so one is still waiting at this point. Initialising must discard it as
  // well as restart the generator, or the second of the pair would appear here.
  EXPECT_EQ(rng_stream_normal(stream), first);

  stream->method_name = u"MT64";
  // The name pointer does not tell its character width, so the flag has to change together with
  // the name.
  stream->flags |= RNG_SF_WIDE_NAME;
  stream->substream = 16;
  rng_stream_init(stream);
  // A 64-bit method keeps the low half of the 64-bit hash, unlike the 32-bit method above, which
  // uses fmix32.
  EXPECT_EQ(stream->seed_hash, static_cast<uint32_t>(fmix64(255)));
  EXPECT_EQ(stream->uniform, stream->method->u64_open);

  host.processor = {.status = 0, .reserved_04 = {}, .features = HOST_CPU_RDRAND};
  ready_stream(host, 0, "RDRAND");
  EXPECT_THAT(
      host.lines,
      ElementsAre("2|Generator: BELQOR, seed 255 (0xff).",
                  "2|Generator: 64-bit Mersenne Twister, seed 255 (0xff), substream 16 (0x10).",
                  "2|Generator: Intel RDRAND."));
}

TEST_F(Stream, SettlesRequestsAndKeepsTheFirstProblem) {
  let_through(u"WARNINGS");
  host.processor = {.status = 0, .reserved_04 = {}, .features = HOST_CPU_RDRAND};
  // Unusable seed requests such as -1 or infinity fall back to 777, while 5.5 is mapped into the
  // method's range with a warning and an OK status. A substream that is no whole number is stored
  // as 0, but one above a method's own limit stays as requested. The last row has two problems:
  // the unknown method decides the status, and the substream is still reported.
  const struct {
    const char* method;
    double seed_request, substream_request;
    rng_status status;
    uint64_t seed, substream;
    // The start of the one expected line; empty means that nothing may be reported.
    std::string line{};
  } rows[] = {
      {"MT32", 7, 3, RNG_ST_OK, 7, 3},
      {"MT32", -1, MISSING, RNG_ST_OK, 777, 0},
      {"MT64", INF, 0, RNG_ST_OK, 777, 0},
      {"MT64", NOT_A_NUMBER, 0, RNG_ST_OK, 777, 0},
      {"MT64", 0x1p63, 0x1p63, RNG_ST_OK, uint64_t{1} << 63, uint64_t{1} << 63},
      {"MT32", 5.5, 0, RNG_ST_OK, 1610612735, 0,
       "3|Seed 5.5 is no whole number from 1 to 4294967295, so MT32 uses 1610612735 (0x5fffffff)."},
      {"RDRAND", MISSING, 0, RNG_ST_OK, 0, 0},
      {"RDRAND", 12345, 0, RNG_ST_SEED_NOT_SUPPORTED, 0, 0,
       "3|Seed 12345 is ignored: RDRAND takes no seed."},
      {"XOR64", 0, 5, RNG_ST_SUBSTREAM_NOT_SUPPORTED, 777, 0,
       "3|Substream 5 is ignored: XOR64 has no substreams."},
      {"MT32", 0, 2.5, RNG_ST_BAD_SUBSTREAM, 777, 0,
       "4|Substream 2.5 is no whole number from 0 to 4294967295, as MT32 needs."},
      {"MT64", 0, 0x1p64, RNG_ST_BAD_SUBSTREAM, 777, 0, "4|Substream 1.84467e+19 is no whole"},
      {"MT64", 0, -1, RNG_ST_BAD_SUBSTREAM, 777, 0, "4|Substream -1 is no whole"},
      {"MT64", 0, NOT_A_NUMBER, RNG_ST_BAD_SUBSTREAM, 777, 0, "4|Substream nan is no whole"},
      {"PCG64I", 0, 0xFFFFF, RNG_ST_OK, 777, 0xFFFFF},
      {"PCG64I", 0, 0x1p20, RNG_ST_BAD_SUBSTREAM, 777, 1 << 20,
       "4|Substream 1048576 is above 1048575, the limit of PCG64I."},
      {"PCG32I", 0, 1024, RNG_ST_BAD_SUBSTREAM, 777, 1024,
       "4|Substream 1024 is above 1023, the limit of PCG32I."},
      {"nonesuch", 0, INF, RNG_ST_UNKNOWN_METHOD, 777, 0, "4|Substream inf is no whole"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "row " << &row - rows);
    host.lines.clear();
    rng_stream* stream = new_stream(host, row.method);
    stream->seed_request = row.seed_request;
    stream->substream_request = row.substream_request;

    EXPECT_EQ(rng_stream_init(stream), row.status);
    EXPECT_EQ(std::tuple(stream->seed, stream->substream, stream->seeded),
              std::tuple(row.seed, row.substream, 1));
    EXPECT_THAT(host.lines, testing::Conditional(row.line.empty(), IsEmpty(),
                                                 ElementsAre(testing::StartsWith(row.line))));
  }
}

TEST_F(Stream, ChecksIntegerFieldsAsItDoesRequests) {
  let_through(u"WARNINGS");
  rng_stream* stream = new_stream(host, "MT32");
  stream->substream = uint64_t{1} << 32;
  EXPECT_EQ(rng_stream_init(stream), RNG_ST_BAD_SUBSTREAM);
  // The refused substream is still in the stream, so changing just the method is enough to have it
  // checked again.
  stream->method_name = "MH3";
  EXPECT_EQ(rng_stream_init(stream), RNG_ST_SUBSTREAM_NOT_SUPPORTED);
  EXPECT_THAT(host.lines,
              ElementsAre("4|Substream 4294967296 is above 4294967295, the limit of MT32.",
                          "3|Substream 4.29497e+09 is ignored: MH3 has no substreams."));
}

TEST_F(Stream, GivesKeyThenSubstreamOrBothPackedInOne) {
  const auto first_deviate = [&](const char* method) {
    rng_stream* stream = new_stream(host, method, 42);
    stream->key = 7;
    stream->substream = 9;
    rng_stream_init(stream);
    return rng_stream_uniform(stream);
  };

  generator twister("MT64", 42), wide("PCG64I", 42), narrow("PCG32I", 42);
  // The order matters: the key goes in first and the substream second, as the stream is expected
  // to do.
  twister.call(&rng_method::key_u64, 7);
  twister.call(&rng_method::substream_u64, 9);
  // Key and substream share one number here. The key has the low 43 bits and the substream the 20
  // above them, which is why PCG64I stops at substream 1048575. PCG32I splits into 21 and 10 bits
  // and stops at 1023.
  wide.call(&rng_method::substream_u64, (uint64_t{9} << 43) + 7);
  narrow.call(&rng_method::substream_u32, (9 << 21) + 7);
  for (generator* g : {&twister, &wide, &narrow}) {
    EXPECT_EQ(first_deviate(g->method.keyword), g->call(&rng_method::uniform)) << g->method.keyword;
  }
}

TEST_F(Stream, NeverSitsOnAConstantSequence) {
  const auto first_word = [](rng_stream* stream, const char* method, uint64_t seed) {
    stream->method_name = method;
    stream->seed = seed;
    rng_stream_init(stream);
    const rng_method& installed = *stream->method;
    return installed.word_bits == 64 ? installed.next_u64(stream->state)
                                     : installed.next_u32(stream->state);
  };

  rng_stream* stream = ready_stream(host, 1, "MT64");
  // A key of 0 would subtract nothing and repeat the seed, so a fixed constant takes its place.
  // With the key 2 set further down, the first word is simply 5 - 2 = 3.
  EXPECT_EQ(first_word(stream, "SUBKEY64", 5), 5 - 0x9E3779B97F4A7C15);
  EXPECT_EQ(first_word(stream, "SUBKEY32", 5), 5 - 0x9E3779B9);
  EXPECT_EQ(first_word(stream, "BELQOR", 2147483647), 397204094);
  // 4294967294 is twice 2147483647, and both multiples must lead to the same first word.
  EXPECT_EQ(first_word(stream, "BELQOR", 4294967294), 397204094);
  stream->key = 2;
  EXPECT_EQ(first_word(stream, "SUBKEY32", 5), 3);

  // Clocks that make the seed sources give 0.
  stream->key = 0;
  // Removing the debugging key, and RDRAND in the next line, leaves the clock as the source of
  // seeds.
  host.registry.values.clear();
  host.processor = host_processor{};
  host.clock = [readings = 0]() mutable { return 0x1p31 - (++readings % 2); };
  // The readings 2^31 - 1 and 2^31 make the narrow source give 0, and the stream then uses 1
  // instead.
  EXPECT_EQ(first_word(stream, "MT1998", 0), generator("MT1998", 1).draw(1)[0]);
  host.has_current_task = false;
  // Chosen to cancel the wide clock seed: 2^31 seconds in nanoseconds, plus this value, plus the 1
  // used without a task, is 0, and fmix64 maps 0 to 0.
  host.system_seed_material = -1 - (int64_t{1} << 31) * 1'000'000'000;
  EXPECT_EQ(first_word(stream, "XOR64", 0), generator("XOR64", 1).draw(1)[0]);
  EXPECT_EQ(first_word(stream, "MH3", 0), fmix64(1));
}

TEST_F(Stream, NormalsComeInPolarPairsThatOutlastACall) {
  rng_stream* stream = ready_stream(host, 1);
  // The origin and a point on the circle are rejected; (0.5, -0.25) is not.
  std::vector<double> deviates{0.5, 0.5, 1, 0.5, 0.75, 0.375};
  replay(stream, deviates);
  const double factor = std::sqrt(-2 * std::log(0.3125) / 0.3125);

  // The fourth element lies beyond the count of 3 and must stay 0.
  std::array<double, 4> out{};
  stream->out = out.data();
  stream->count = 3;
  // With an output array the deviates go there and the return value is 0. Three normals use up two
  // full rounds of the list, so the uniforms below start at its front again.
  EXPECT_EQ(rng_stream_normal(stream), 0);
  EXPECT_THAT(out,
              ElementsAre(DoubleEq(factor / 2), DoubleEq(-factor / 4), DoubleEq(factor / 2), 0));
  EXPECT_EQ(rng_stream_uniform(stream), 0);
  EXPECT_THAT(out, ElementsAre(0.5, 0.5, 1, 0));

  stream->count = 0;
  // A count of 0 must leave the waiting half of the second pair alone; the next call, without an
  // array, returns it.
  rng_stream_normal(stream);
  stream->out = nullptr;
  EXPECT_DOUBLE_EQ(rng_stream_normal(stream), -factor / 4);

  // Zeros give the point (-1, -1), which lies outside the circle each time. The search has to give
  // up and return 0, with no second value kept for later.
  deviates = {0};
  EXPECT_EQ(rng_stream_normal(stream), 0);
  EXPECT_EQ(stream->normal_ready, 0);
}

}  // namespace
