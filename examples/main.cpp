// Loads the image into the reference host and runs one computation on two CSV files.

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "examples/csv.h"
#include "reference_host/host.h"
#include "reference_host/image.h"
#include "reference_host/text.h"

namespace {

constexpr const char* USAGE = R"(usage: dcor_example [option]... [X.csv Y.csv]

Prints the distance covariance and distance correlation of X and Y, and the
p-value of a test of their independence. Without files it compares two species
of iris.

A file has a row for each observation. Its first line is skipped as a header if
it holds names, which do not start like a number, and no numbers. An empty field
or NA is a missing value, which the image refuses.

  --method N         0 exact (default), 1 random projections
  --nprojections N   repetitions of the projection method (100)
  --test N           0 gamma approximation (default), 1 permutation test
  --npermutations N  permutations of the permutation test (100)
  --nthreads N       threads of the exact method (1); 0 uses every processor
  --set KEY=VALUE    a value for the host's registry, such as
                       zqbug.RNGSEED=42           a repeatable seed
                       OSENV.QEB_RNG_METHOD=PCG   the random generator
                       host.cpucount=4            the most threads
  --help             this text

An environment variable NAME also sets the key OSENV.NAME.
)";

// Tells a wrong command line apart from a failed computation, which exits with EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

struct usage_error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// There is no default label, so a compiler can warn when a new status lacks its text; a number
// outside the enumerators reaches the last line.
const char* meaning(vemra_status status) {
  switch (status) {
    case VEMRA_OK: return "success";
    case VEMRA_PROJECTION_CONSTANT: return "random projections take at most 342 columns";
    case VEMRA_NO_RESOURCE: return "an argument is null, or memory has run out";
    case VEMRA_NO_EVENT: return "a worker's event could not be created";
    case VEMRA_NO_THREAD: return "a worker thread could not be created";
    case VEMRA_WAIT_FAILED: return "waiting for the workers failed";
    case VEMRA_ROWS_DIFFER: return "X and Y differ in their number of rows";
    case VEMRA_TOO_FEW_ROWS: return "there are fewer than 3 rows";
    case VEMRA_TOO_MANY_ROWS: return "there are more than 2147483647 rows";
    case VEMRA_X_NO_COLUMNS: return "X has no column";
    case VEMRA_Y_NO_COLUMNS: return "Y has no column";
    case VEMRA_NEGATIVE_PERMUTATIONS: return "npermutations is below 0";
    case VEMRA_TOO_MANY_PERMUTATIONS: return "npermutations is above 1000000";
    case VEMRA_X_TOO_MANY_COLUMNS: return "X has more than 100000 columns";
    case VEMRA_Y_TOO_MANY_COLUMNS: return "Y has more than 100000 columns";
    case VEMRA_NEGATIVE_PROJECTIONS: return "nprojections is below 0";
    case VEMRA_TOO_MANY_PROJECTIONS: return "nprojections is above 100000";
    case VEMRA_NEGATIVE_THREADS: return "nthreads is below 0";
    case VEMRA_TOO_MANY_THREADS: return "nthreads is above 64";
    case VEMRA_UNKNOWN_TEST: return "test is neither 0 nor 1";
    case VEMRA_UNKNOWN_METHOD: return "method is neither 0 nor 1";
    case VEMRA_MISSING_VALUE: return "X or Y has a missing value";
    case VEMRA_GAMMA_FAILED: return "the gamma approximation failed; try the permutation test";
    case VEMRA_STREAM_FAILED: return "the random generator is unknown or not available";
  }
  return "unknown status";
}

// Accepts the text only if the number takes up all of it and fits `Number`: "8" passes, while
// "8x", "+8" and an empty text throw.
template <class Number>
Number parse(std::string_view text, std::string_view what) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error == std::errc{} && stop == end) return number;
  throw usage_error("'" + std::string(text) + "' is not a valid number for " + std::string(what));
}

/// The image reads each family of keys as one type.
void store(reference::registry& registry, std::string_view setting) {
  // Only the first equals sign divides the setting, so "OSENV.A=b=c" stores "b=c".
  const size_t equals = setting.find('=');
  if (equals == std::string_view::npos) throw usage_error("--set takes KEY=VALUE");
  const std::string_view key = setting.substr(0, equals);
  const std::string_view text = setting.substr(equals + 1);

  // Creates the key or finds the one already there, so a setting replaces an imported environment
  // variable. An entry made for a bad setting does not matter, because the exception ends run and
  // its host.
  reference::registry::value& value = registry.values[reference::widen(key)];
  // The prefix picks the stored type: 42 for zqbug.RNGSEED becomes a double, 4 for host.cpucount a
  // QEBLONG, and PCG for OSENV.QEB_RNG_METHOD stays text.
  if (key.starts_with("zqbug.")) {
    value = parse<double>(text, key);
  } else if (key.starts_with("host.")) {
    value = parse<QEBLONG>(text, key);
  } else if (key.starts_with("OSENV.")) {
    value = reference::widen(text);
  } else {
    throw usage_error("a key begins with OSENV., host. or zqbug.");
  }
}

/// Applies the flags, leaving `optind` at the first file. False when they ask for help.
bool read_flags(int argc, char** argv, vemra_options& options, reference::registry& registry) {
  // With a null third field getopt_long returns the letter in the fourth, which the switch
  // handles. The zeroed entry ends the table.
  static const option flags[] = {
      {"method", required_argument, nullptr, 'm'},
      {"nprojections", required_argument, nullptr, 'k'},
      {"test", required_argument, nullptr, 't'},
      {"npermutations", required_argument, nullptr, 'b'},
      {"nthreads", required_argument, nullptr, 'w'},
      {"set", required_argument, nullptr, 's'},
      {"help", no_argument, nullptr, 'h'},
      {},
  };
  while (true) {
    // getopt_long moves the file names behind the flags by default, so the two may be mixed, and
    // `optind` is final only once it has returned -1.
    switch (getopt_long(argc, argv, "", flags, nullptr)) {
      // Any int32_t gets through here; whether the method exists is left to the image, which has a
      // status for it.
      case 'm': options.method = vemra_method{parse<int32_t>(optarg, "--method")}; break;
      case 'k': options.nprojections = parse<int64_t>(optarg, "--nprojections"); break;
      case 't': options.test = vemra_test{parse<int32_t>(optarg, "--test")}; break;
      case 'b': options.npermutations = parse<int64_t>(optarg, "--npermutations"); break;
      case 'w': options.nthreads = parse<int64_t>(optarg, "--nthreads"); break;
      // Takes effect at once, so of two settings for one key the later wins.
      case 's': store(registry, optarg); break;
      case 'h': return false;
      case -1: return true;
      default: throw usage_error("the command line is not valid");
    }
  }
}

// Loads the image, applies the flags to its default options, reads the tables and prints the
// result. Failures leave as exceptions, which main turns into messages and exit codes.
int run(int argc, char** argv) {
  reference::host host;
  const reference::instance instance(host.table, ZQVEMRA_IMAGE);
  vemra_options options = instance.default_options();
  if (!read_flags(argc, argv, options, host.registry)) {
    std::fputs(USAGE, stdout);
    return EXIT_SUCCESS;
  }

  // Counted only now, because read_flags has moved `optind` past the flags.
  const int files = argc - optind;
  if (files != 0 && files != 2) throw usage_error("give two files, or none");
  const csv_table x = read_csv(files ? argv[optind] : ZQVEMRA_DATA "/iris-setosa.csv");
  const csv_table y = read_csv(files ? argv[optind + 1] : ZQVEMRA_DATA "/iris-versicolor.csv");

  vemra_stats stats{};
  vemra_pvalue pvalue = 0;
  // compute gets bare pointers into `x` and `y`, so both tables must stay alive and unchanged
  // until it returns.
  const vemra_status status = instance.compute(
      {x.rows, x.cols, x.values.data()}, {y.rows, y.cols, y.values.data()}, options, stats, pvalue);

  // When the gamma approximation fails, the statistics are still printed, and the exception below
  // reports the missing p-value.
  if (status == VEMRA_OK || status == VEMRA_GAMMA_FAILED) {
    std::printf("dCov     %#.10g\ndCor     %#.10g\n", stats.dcov, stats.dcor);
  }
  if (status != VEMRA_OK) {
    throw std::runtime_error("status " + std::to_string(status) + ": " + meaning(status));
  }
  // Zero permutations give success but no p-value, so the number in `pvalue` must not be shown as
  // one.
  if (options.test == VEMRA_TEST_PERMUTATION && options.npermutations == 0) {
    std::puts("p-value  none without permutations");
  } else {
    std::printf("p-value  %#.10g\n", pvalue);
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const usage_error& error) {
    // This handler has to come first, since the one for std::exception would catch a usage_error
    // too.
    std::fprintf(stderr, "dcor_example: %s (see --help)\n", error.what());
    return EXIT_USAGE;
  } catch (const std::exception& error) {
    // stdout may be buffered while stderr is not; flushing keeps statistics already printed ahead
    // of the message.
    std::fflush(stdout);
    std::fprintf(stderr, "dcor_example: %s\n", error.what());
    return EXIT_FAILURE;
  }
}
