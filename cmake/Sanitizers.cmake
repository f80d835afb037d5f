# CORVEL_SANITIZERS, as -fsanitize takes them ("address,undefined", "thread"),
# instruments the whole build, the framework included, so a fault on either
# side of a call is caught where it happens; every report stops the program.
set(CORVEL_SANITIZERS "" CACHE STRING "Sanitizers for the whole build, as -fsanitize takes them")

if(CORVEL_SANITIZERS)
    add_compile_options(-fsanitize=${CORVEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${CORVEL_SANITIZERS})
endif()
