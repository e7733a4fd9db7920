# Every target of ours builds with the same strict warnings; QUILLERY_WERROR turns them into errors.
option(QUILLERY_WERROR "Treat compiler warnings as errors" OFF)

function(quillery_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wformat=2)
  if(QUILLERY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A build that stops at the first memory error or undefined behaviour: every target,
# libraries included, is compiled and linked with AddressSanitizer and UBSan.
option(QUILLERY_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(QUILLERY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
