# Compiler and linker settings for everything in the build.

add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

# Results are defined to the bit, so a product and a sum must never fuse into one rounding.
add_compile_options(-ffp-contract=off)

# Nothing reads errno, and keeping it up to date would stop square roots from being vectorised.
# No result changes.
add_compile_options(-fno-math-errno)

# 256-bit vectors never pass by value between AVX code and other code (see dcor/special/forms.h), so the
# warning that they would travel differently does not apply.
add_compile_options(-Wno-psabi)

if(ZQVEMRA_SANITIZE)
  add_compile_options(
    -fsanitize=${ZQVEMRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZQVEMRA_SANITIZE})
endif()

if(MINGW)
  # GCC aligns the Windows stack to 16 bytes only, yet spills AVX registers as if to 32 (its bug
  # 54412).
  add_compile_options(-Wa,-muse-unaligned-vector-move)

  # Neither the image nor the programs should need the compiler's DLLs beside them.
  add_link_options(-static)
endif()
