#pragma once

#include <cstdint>

/// Statuses of a random stream and the messages that the streams send, in the numbering of the
/// host's catalogue, which holds the texts. A message's comment lists its arguments; a keyword is
/// NUL-terminated UTF-16 and a name NUL-terminated 8-bit text.
enum rng_status : uint32_t {
  RNG_ST_OK = 0,
  RNG_ST_NULL_STREAM = 0x803fc002,
  RNG_ST_NOT_INITIALISED = 0x8c7fe80a,
  RNG_ST_UNKNOWN_METHOD = 0x8c7fe80b,
  RNG_ST_NO_HARDWARE_RNG = 0x8c7fe80c,
  RNG_ST_SEED_NOT_SUPPORTED = 0x8c7fe80d,
  RNG_ST_SUBSTREAM_NOT_SUPPORTED = 0x8c7fe80f,
  RNG_ST_BAD_SUBSTREAM = 0x8c7fe810,

  RNG_MSG_SEED_IGNORED = 0x8c7fe817,       ///< seed (double), keyword
  RNG_MSG_SEED_ADJUSTED = 0x8c7fe818,      ///< request (double), largest seed, keyword, seed twice
  RNG_MSG_SEED_MAP_RANGE = 0x8c7fe819,     ///< value (double), largest result, result (double)
  RNG_MSG_SUBSTREAM_IGNORED = 0x8c7fe81a,  ///< substream (double), keyword
  RNG_MSG_BAD_SUBSTREAM = 0x8c7fe81b,      ///< request (double), largest substream, keyword
  RNG_MSG_SUBSTREAM_LIMIT = 0x8c7fe81c,    ///< substream, limit, keyword

  RNG_MSG_METHOD = 0x8c7fe828,                 ///< name
  RNG_MSG_METHOD_SEED = 0x8c7fe829,            ///< name, seed twice
  RNG_MSG_METHOD_SEED_SUBSTREAM = 0x8c7fe82a,  ///< name, seed twice, substream twice
  RNG_MSG_CREATED = 0x8c7fe851,                ///< name
  RNG_MSG_STATE_SIZE = 0x8c7fe852,             ///< name, bytes

  // Texts and keys travel as a length and unterminated UTF-16.
  RNG_MSG_NV_BAD_NUMBER = 0x8c7fe8c8,     ///< text, key, lowest and highest number
  RNG_MSG_NV_NO_MATCH = 0x8c7fe8c9,       ///< text, key
  RNG_MSG_NV_LIMIT_REACHED = 0x8c7fe8ca,  ///< key
};
