# Warnings are errors everywhere in our own code. Floating point stays strict:
# the simulation must give the same result for the same seed on every build.
set(BRACKEN_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
set(BRACKEN_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)

function(bracken_target_defaults target)
  target_compile_options(${target} PRIVATE ${BRACKEN_WARNINGS} ${BRACKEN_FLOAT_FLAGS})
endfunction()
