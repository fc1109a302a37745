# Warnings are errors everywhere in our own code. Floating point stays strict:
# the simulation must give the same result for the same seed on every build.
# g++ 12 reports overlapping copies and uninitialised reads inside the standard
# library's own strings and regular expressions once it inlines them; those
# two warnings are false alarms there and stay off.
set(BRACKEN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND BRACKEN_WARNINGS -Wno-maybe-uninitialized)
endif()
set(BRACKEN_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)

function(bracken_target_defaults target)
  target_compile_options(${target} PRIVATE ${BRACKEN_WARNINGS} ${BRACKEN_FLOAT_FLAGS})
endfunction()
