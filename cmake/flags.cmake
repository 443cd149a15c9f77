# Compiler and linker settings for everything in the build.

add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

# Results are defined to the bit, so a product and a sum must never fuse into one rounding.
add_compile_options(-ffp-contract=off)

if(ZQVEMRA_SANITIZE)
  add_compile_options(
    -fsanitize=${ZQVEMRA_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZQVEMRA_SANITIZE})
endif()

if(MINGW)
  # Neither the image nor the programs should need the compiler's DLLs beside them.
  add_link_options(-static)
endif()
